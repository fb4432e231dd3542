/*
 * Describes the FRAME dialog as one form: source, name, margins, scroll bars and resizing. The
 * constructor passes it to the base class, and element() joins the attributes into a start tag
 * without an end tag.
 */
#include "kehykset.h"

QPointer<TdlgKehykset> dlgKehykset;

const Tag::Form &TdlgKehykset::Table()
{
    using namespace Tag;
    // txtMlev gives the margin width and txtMkork the height. NORESIZE takes no value, so it is a
    // flag, and its text brings its own leading space.
    static const Form form{
        .name = "dlgKehykset",
        .caption = "Kehykset",
        .helpContext = 313,
        .controls =
            {
                edit("txtLahde", "Lähde:"),
                browse("btnSelaa", "txtLahde", HtmlFilesFilter),
                edit("txtNimi", "Nimi:"),
                edit("txtMlev", "Marginaalin Leveys:"),
                edit("txtMkork", "Marginaalin Korkeus:"),
                combo("cmbRullaus", "Vieritys Palkki:", {"", "yes", "no", "auto"}),
                check("cbEikoko", "Ei Kokomuutosta").textLeftOfBox(),
            },
        .markup = element("<FRAME",
                          {attribute("SRC", "txtLahde"), attribute("NAME", "txtNimi"),
                           attribute("MARGINWIDTH", "txtMlev"), attribute("MARGINHEIGHT", "txtMkork"),
                           attribute("SCROLLING", "cmbRullaus"), flag("cbEikoko", " NORESIZE")},
                          ">"),
    };
    return form;
}

TdlgKehykset::TdlgKehykset(QWidget *parent)
    : TTagDialog(Table(), parent)
{
}

#include "moc_kehykset.cpp"
