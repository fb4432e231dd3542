/*
 * Describes a dialog that writes an HTML INPUT tag from nine controls. The static form holds both
 * the control list and the recipe for the markup, and the constructor passes it to TTagDialog. The
 * two halves meet only through the control names.
 */
#include "tayttoruutu.h"

QPointer<TdlgTayttoruutu> dlgTayttoruutu;

const Tag::Form &TdlgTayttoruutu::Table()
{
    using namespace Tag;
    // The names, not the captions, decide which attribute a control feeds: the text typed in
    // "txtPituus" goes to LENGTH, while "txtLeveys" goes to SIZE. Flag texts such as " CHECKED"
    // carry their own leading space, which parts them from what precedes them in the tag.
    static const Form form{
        .name = "dlgTayttoruutu",
        .caption = "Täyttöruutu",
        .helpContext = 352,
        .controls =
            {
                edit("txtNimi", "Nimi:"),
                combo("cmbTyyppi", "Tyyppi:",
                      {"", "audio", "checkbox", "date", "file", "float", "hidden", "image", "int", "password", "radio",
                       "range", "reset", "scribble", "submit", "text", "url"}),
                combo("cmbArvo", "Arvo:", {"", "on", "off"}),
                edit("txtSallittu", "Sallittu:"),
                edit("txtLeveys", "Leveys"),
                edit("txtKorkeus", "Korkeus:"),
                edit("txtPituus", "Pituus"),
                check("cbAktivoi", "Aktivoitu"),
                check("cbDisabled", "Ei Aktiivi"),
            },
        // "Leveys" is the field's size, "Korkeus:" its longest allowed text.
        .markup = element("<INPUT",
                          {attribute("NAME", "txtNimi"), attribute("TYPE", "cmbTyyppi"), attribute("VALUE", "cmbArvo"),
                           attribute("ACCEPT", "txtSallittu"), attribute("SIZE", "txtLeveys"),
                           attribute("MAXLENGTH", "txtKorkeus"), attribute("LENGTH", "txtPituus"),
                           flag("cbAktivoi", " CHECKED"), flag("cbDisabled", " DISABLED")},
                          ">"),
    };
    return form;
}

TdlgTayttoruutu::TdlgTayttoruutu(QWidget *parent)
    : TTagDialog(Table(), parent)
{
}

#include "moc_tayttoruutu.cpp"
