/*
 * Describes the TAB dialog: an identifier, alignment, indent and decimal character, each written
 * as one attribute of a start tag without an end tag.
 */
#include "tab.h"

QPointer<TdlgTab> dlgTab;

const Tag::Form &TdlgTab::Table()
{
    using namespace Tag;
    // cbOjennus and cbDesim are combo boxes, although cb marks a check box in the other dialogs
    // here; their text is used, not a tick.
    static const Form form{
        .name = "dlgTab",
        .caption = "TAB",
        .helpContext = 320,
        .controls =
            {
                edit("txtTunnus", "Tunnus:"),
                combo("cbOjennus", "Ojennus:", {"", "left", "center", "right", "desimal"}),
                edit("txtSisennys", "Sisennys:"),
                combo("cbDesim", "Desimaali:", {"", ".", ","}),
            },
        .markup = element("<TAB",
                          {attribute("ID", "txtTunnus"), attribute("ALIGN", "cbOjennus"),
                           attribute("INDENT", "txtSisennys"), attribute("DP", "cbDesim")},
                          ">"),
    };
    return form;
}

TdlgTab::TdlgTab(QWidget *parent)
    : TTagDialog(Table(), parent)
{
}

#include "moc_tab.cpp"
