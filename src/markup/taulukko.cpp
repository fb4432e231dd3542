/*
 * Describes the TABLE dialog as a list of controls and a list of attributes, matched by control
 * name. The constructor hands the form to the base class. element() writes a table with nothing
 * inside, as rows and header cells have dialogs of their own.
 */
#include "taulukko.h"

QPointer<TdlgTaulukko> dlgTaulukko;

const Tag::Form &TdlgTaulukko::Table()
{
    using namespace Tag;
    // Control names are poor guides to the attributes: txtReunukset gives CELLPADDING, txtTila
    // CELLSPACING and txtMaari COLSPEC. Follow the attribute list when changing a field.
    static const Form form{
        .name = "dlgTaulukko",
        .caption = "Taulukko",
        .helpContext = 322,
        .controls =
            {
                // The border width, though its label says text.
                edit("txtTeksti", "Teksti:"),
                combo("cmbOjennus", "Ojennus:",
                      {"", "absbottom", "absmiddle", "baseline", "bleed left", "bleed right", "bottom", "left",
                       "middle", "right", "text", "top"}),
                edit("txtMaari", "Määritykset:"),
                edit("txtReunukset", "Reunukset:"),
                edit("txtTila", "Tila:"),
                edit("txtLeveys", "Leveys:"),
                edit("txtKorkeus", "Korkeus:"),
            },
        .markup = element("<TABLE",
                          {attribute("BORDER", "txtTeksti"), attribute("ALIGN", "cmbOjennus"),
                           attribute("COLSPEC", "txtMaari"), attribute("CELLPADDING", "txtReunukset"),
                           attribute("CELLSPACING", "txtTila"), attribute("WIDTH", "txtLeveys"),
                           attribute("HEIGHT", "txtKorkeus")},
                          "></TABLE>"),
    };
    return form;
}

TdlgTaulukko::TdlgTaulukko(QWidget *parent)
    : TTagDialog(Table(), parent)
{
}

#include "moc_taulukko.cpp"
