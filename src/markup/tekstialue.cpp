/*
 * Describes a dialog that writes an empty TEXTAREA element. Its static form lists four controls
 * and ties each by name to one attribute, and the constructor gives the form to TTagDialog.
 */
#include "tekstialue.h"

QPointer<TdlgTekstialue> dlgTekstialue;

const Tag::Form &TdlgTekstialue::Table()
{
    using namespace Tag;
    // The closing text ends the opening tag and adds the end tag, so nothing stands between the
    // two.
    static const Form form{
        .name = "dlgTekstialue",
        .caption = "Tekstialue",
        .helpContext = 353,
        .controls =
            {
                edit("txtNimi", "Nimi:"),
                edit("txtSoluja", "Soluja:"),
                edit("txtRiveja", "Rivejä:"),
                combo("cmbSuojaus", "Suojaus", {"", "OFF", "VIRTUAL", "PHYSICAL"}),
            },
        // "Soluja:" gives the rows and "Rivejä:" the columns.
        .markup = element("<TEXTAREA",
                          {attribute("NAME", "txtNimi"), attribute("ROWS", "txtSoluja"), attribute("COLS", "txtRiveja"),
                           attribute("WRAP", "cmbSuojaus")},
                          "></TEXTAREA>"),
    };
    return form;
}

TdlgTekstialue::TdlgTekstialue(QWidget *parent)
    : TTagDialog(Table(), parent)
{
}

#include "moc_tekstialue.cpp"
