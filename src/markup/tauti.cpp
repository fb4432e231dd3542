/*
 * Describes a dialog that writes an HTML table cell, as one static form pairing the controls with
 * the markup built from them. The constructor hands that form to TTagDialog, and the markup reads
 * each control by its name string.
 */
#include "tauti.h"

#include "CellAlignment.h"

QPointer<TdlgTauti> dlgTauti;

const Tag::Form &TdlgTauti::Table()
{
    using namespace Tag;
    // Built once, on the first call, so the returned reference stays good for the rest of the run.
    // A control renamed here must be renamed in the markup too.
    static const Form form{
        .name = "dlgTauti",
        .caption = "Talukon Tiedot",
        .helpContext = 351,
        .controls =
            {
                combo("cmbVaaka", "Vaaka Järjestys:", CellAlignment::horizontal),
                combo("cmbPysty", "Pysty Järjestys:", CellAlignment::vertical),
                edit("txtSolut", "Solut:"),
                edit("txtRivit", "Rivit:"),
                edit("txtLeveys", "Leveys:"),
                colour("cmbVari", "Väri:", clBlack),
                check("cbKatko", "Ei Tekstin Katkaisua"),
            },
        .markup = element("<TD",
                          {attribute("ALIGN", "cmbVaaka"), attribute("VALIGN", "cmbPysty"),
                           attribute("COLSPAN", "txtSolut"), attribute("ROWSPAN", "txtRivit"),
                           attribute("WIDTH", "txtLeveys"), colourAttribute("BGCOLOR", "cmbVari"),
                           flag("cbKatko", " NOWRAP")},
                          "></TD>"),
    };
    return form;
}

TdlgTauti::TdlgTauti(QWidget *parent)
    : TTagDialog(Table(), parent)
{
}

#include "moc_tauti.cpp"
