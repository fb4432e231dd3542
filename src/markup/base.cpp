/*
 * Describes the BASE dialog as data: the address becomes HREF, the target TARGET, and element()
 * turns the two into a start tag with no end tag.
 */
#include "base.h"

QPointer<TdlgBase> dlgBase;

const Tag::Form &TdlgBase::Table()
{
    using namespace Tag;
    // SpeedButton1 belongs to txtOsoite, not to txtKohde, which is listed just before it.
    static const Form form{
        .name = "dlgBase",
        .caption = "BASE",
        .helpContext = 307,
        .controls =
            {
                edit("txtOsoite", "Osoite:"),
                edit("txtKohde", "Kohde:"),
                browse("SpeedButton1", "txtOsoite", HtmlFilesFilter),
            },
        .markup = element("<BASE", {attribute("HREF", "txtOsoite"), attribute("TARGET", "txtKohde")}, ">"),
    };
    return form;
}

TdlgBase::TdlgBase(QWidget *parent)
    : TTagDialog(Table(), parent)
{
}

#include "moc_base.cpp"
