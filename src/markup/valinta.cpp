/*
 * Describes a dialog that writes an empty SELECT element, through a static form that the
 * constructor passes to TTagDialog.
 */
#include "valinta.h"

QPointer<TdlgValinta> dlgValinta;

const Tag::Form &TdlgValinta::Table()
{
    using namespace Tag;
    // The check box named "cbDisabled" writes MULTIPLE; the name only links control and markup, so
    // change it in both places or neither.
    static const Form form{
        .name = "dlgValinta",
        .caption = "Valinta",
        .helpContext = 328,
        .controls =
            {
                edit("txtNimi", "Nimi:"),
                edit("txtKoko", "Koko:"),
                check("cbDisabled", "Monimuoto"),
            },
        .markup = element("<SELECT",
                          {attribute("NAME", "txtNimi"), attribute("SIZE", "txtKoko"), flag("cbDisabled", " MULTIPLE")},
                          "></SELECT>"),
    };
    return form;
}

TdlgValinta::TdlgValinta(QWidget *parent)
    : TTagDialog(Table(), parent)
{
}

#include "moc_valinta.cpp"
