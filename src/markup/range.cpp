/*
 * Describes the RANGE dialog, in which txtMista gives FROM and txtMihin gives UNTIL, written as a
 * single tag without an end tag.
 */
#include "range.h"

QPointer<TdlgRange> dlgRange;

const Tag::Form &TdlgRange::Table()
{
    using namespace Tag;
    // Both fields are free text and are not compared with each other here.
    static const Form form{
        .name = "dlgRange",
        .caption = "RANGE",
        .helpContext = 319,
        .controls =
            {
                edit("txtMista", "Mistä:"),
                edit("txtMihin", "Mihin:"),
            },
        .markup = element("<RANGE", {attribute("FROM", "txtMista"), attribute("UNTIL", "txtMihin")}, ">"),
    };
    return form;
}

TdlgRange::TdlgRange(QWidget *parent)
    : TTagDialog(Table(), parent)
{
}

#include "moc_range.cpp"
