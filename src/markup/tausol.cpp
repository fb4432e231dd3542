/*
 * Describes the TR dialog, which sets only the two alignments and writes an empty row, using the
 * same control names and lists as the TH dialog.
 */
#include "tausol.h"

#include "CellAlignment.h"

QPointer<TdlgTausol> dlgTausol;

const Tag::Form &TdlgTausol::Table()
{
    using namespace Tag;
    static const Form form{
        .name = "dlgTausol",
        .caption = "Taulukon Rivit",
        .helpContext = 355,
        .controls =
            {
                combo("cmbVaaka", "Vaaka Kohdistus:", CellAlignment::horizontal),
                combo("cmbPysty", "Pysty Kohdistus:", CellAlignment::vertical),
            },
        .markup = element("<TR", {attribute("ALIGN", "cmbVaaka"), attribute("VALIGN", "cmbPysty")}, "></TR>"),
    };
    // Built on the first call; later calls return this same form.
    return form;
}

TdlgTausol::TdlgTausol(QWidget *parent)
    : TTagDialog(Table(), parent)
{
}

#include "moc_tausol.cpp"
