/*
 * Describes a dialog that writes a table caption. Its form names a function for the markup,
 * because the typed text must stand between the tags and not in an attribute.
 */
#include "totsikko.h"

QPointer<TdlgOtsikko> dlgOtsikko;

namespace {

// The caption's text stands between its tags as typed.
QString captionMarkup(const Tag::Values &values)
{
    // With "Hinnat" typed, the opening tag with its ALIGN comes first, then Hinnat</CAPTION>.
    return Tag::text("<CAPTION", {Tag::attribute("ALIGN", "cmbKohdistus")}, ">", values) + values.text("txtOtsikko")
        + QStringLiteral("</CAPTION>");
}

} // namespace

const Tag::Form &TdlgOtsikko::Table()
{
    using namespace Tag;
    static const Form form{
        .name = "dlgOtsikko",
        .caption = "Otsikko",
        .helpContext = 332,
        .controls =
            {
                combo("cmbKohdistus", "Kohdistus:", {"", "top", "bottom"}),
                edit("txtOtsikko", "Otsikko:"),
            },
        .markup = captionMarkup,
    };
    return form;
}

TdlgOtsikko::TdlgOtsikko(QWidget *parent)
    : TTagDialog(Table(), parent)
{
}

#include "moc_totsikko.cpp"
