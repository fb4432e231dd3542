/*
 * Describes the TH dialog: alignment both ways, the columns and rows spanned, and wrapping. The
 * two alignment lists come from CellAlignment, which the row dialog uses too, so a change there
 * reaches both.
 */
#include "tauotsikko.h"

#include "CellAlignment.h"

QPointer<TdlgTauotsi> dlgTauotsi;

const Tag::Form &TdlgTauotsi::Table()
{
    using namespace Tag;
    // txtSolut gives COLSPAN and txtRivit ROWSPAN. Ticking cbKatko adds NOWRAP, so a tick turns
    // wrapping off.
    static const Form form{
        .name = "dlgTauotsi",
        .caption = "Taulukon Otsikko",
        .helpContext = 354,
        .controls =
            {
                combo("cmbVaaka", "Vaaka Kohdistus:", CellAlignment::horizontal),
                combo("cmbPysty", "Pysty Kohdistus:", CellAlignment::vertical),
                edit("txtSolut", "Solut:"),
                edit("txtRivit", "Rivit:"),
                check("cbKatko", "Ei Otsikon Katkaisua"),
            },
        .markup = element("<TH",
                          {attribute("ALIGN", "cmbVaaka"), attribute("VALIGN", "cmbPysty"),
                           attribute("COLSPAN", "txtSolut"), attribute("ROWSPAN", "txtRivit"),
                           flag("cbKatko", " NOWRAP")},
                          "></TH>"),
    };
    return form;
}

TdlgTauotsi::TdlgTauotsi(QWidget *parent)
    : TTagDialog(Table(), parent)
{
}

#include "moc_tauotsikko.cpp"
