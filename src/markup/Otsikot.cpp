/*
 * Describes the heading dialog as a table of controls and one function that builds its markup.
 * Table() ties the two together, and TTagDialog does the rest: it creates the controls and passes
 * their values to headingMarkup on OK.
 */
#include "Otsikot.h"

QPointer<TdlgOtsikot> dlgOtsikot;

namespace {

// The size box names the element; an empty one leaves the name out.
QString headingMarkup(const Tag::Values &values)
{
    using namespace Tag;
    // Goes into both the opening and the closing tag, so H2 appears in each. The box starts empty
    // because its list has no empty first item, and typed text is taken unchanged.
    const QString size = values.text("cbKoko");
    return text("<" + size,
                {attribute("ALIGN", "cbOjennus"), attribute("CLEAR", "cbTyhja"), attribute("SKIP", "txtOhita"),
                 attribute("SEQNUM", "txtSeqnum"), flag("cbEipiilossa", " NOWRAP")},
                ">" + values.text("txtOtsikko") + "</" + size + ">", values);
}

} // namespace

const Tag::Form &TdlgOtsikot::Table()
{
    using namespace Tag;
    // Built on the first call and then shared; each dialog keeps its own copy.
    static const Form form{
        .name = "dlgOtsikot",
        .caption = "Otsikot",
        .helpContext = 304,
        .controls =
            {
                combo("cbOjennus", "Ojennus:", {"", "center", "left", "right", "justify"}).help(347),
                combo("cbTyhja", "Tyhjä Tila:", {"", "all", "left", "right"}).help(356),
                combo("cbKoko", "Koko:", {"H1", "H2", "H3", "H4", "H5", "H6"}).help(345),
                edit("txtOtsikko", "Otsikko:").help(348),
                edit("txtOhita", "Ohitus Arvo:").help(344),
                edit("txtSeqnum", "Seq. Numero:").help(349),
                check("cbEipiilossa", "Ei Katkaisua").help(346),
            },
        .markup = headingMarkup,
    };
    return form;
}

TdlgOtsikot::TdlgOtsikot(QWidget *parent)
    : TTagDialog(Table(), parent)
{
}

#include "moc_Otsikot.cpp"
