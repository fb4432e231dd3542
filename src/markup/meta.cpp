/*
 * Describes the META dialog, whose three free-text fields feed NAME, CONTENT and HTTP-EQUIV;
 * element() writes a start tag only, since META has no end tag.
 */
#include "meta.h"

QPointer<TdlgMeta> dlgMeta;

const Tag::Form &TdlgMeta::Table()
{
    using namespace Tag;
    // Nothing here ties the fields together, so NAME and HTTP-EQUIV can both be given.
    static const Form form{
        .name = "dlgMeta",
        .caption = "META",
        .helpContext = 318,
        .controls =
            {
                edit("txtNimi", "Nimi:"),
                edit("txtSisalto", "Sisältö:"),
                edit("txthttpe", "HTTP-equiv:"),
            },
        .markup = element(
            "<META",
            {attribute("NAME", "txtNimi"), attribute("CONTENT", "txtSisalto"), attribute("HTTP-EQUIV", "txthttpe")},
            ">"),
    };
    return form;
}

TdlgMeta::TdlgMeta(QWidget *parent)
    : TTagDialog(Table(), parent)
{
}

#include "moc_meta.cpp"
