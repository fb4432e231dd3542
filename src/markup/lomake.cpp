/*
 * Describes the FORM dialog: the address becomes ACTION and the chosen method METHOD, and
 * element() adds the start and end tags with nothing between them.
 */
#include "lomake.h"

QPointer<TdlgLomake> dlgLomake;

const Tag::Form &TdlgLomake::Table()
{
    using namespace Tag;
    // The blank first entry of cmbMetodi lets the user choose neither GET nor POST.
    static const Form form{
        .name = "dlgLomake",
        .caption = "Lomake",
        .helpContext = 316,
        .controls =
            {
                edit("txtToiminto", "Toiminto:"),
                // No filter: every file is offered.
                browse("SpeedButton1", "txtToiminto", QString()),
                combo("cmbMetodi", "Metodi:", {"", "GET", "POST"}),
            },
        .markup = element("<FORM", {attribute("ACTION", "txtToiminto"), attribute("METHOD", "cmbMetodi")}, "></FORM>"),
    };
    return form;
}

TdlgLomake::TdlgLomake(QWidget *parent)
    : TTagDialog(Table(), parent)
{
}

#include "moc_lomake.cpp"
