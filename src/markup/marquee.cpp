/*
 * Builds a MARQUEE element whose text comes from a field of the same dialog. Table() names
 * marqueeMarkup() as the markup function. It opens the tag, appends the plain attributes, lets
 * LoopPart add the repeat part, then closes the tag and adds the text and the end tag.
 */
#include "marquee.h"

#include "LoopPart.h"

QPointer<TdlgMarquee> dlgMarquee;

namespace {

// Offered for both height and width; the blank entry stands for no choice.
const QStringList kPercentages{"", "10%", "20%", "30%", "40%", "50%", "60%", "70%", "80%", "90%", "100%"};

// The attributes, the repeat count, then the scrolling text between the tags.
QString marqueeMarkup(const Tag::Values &values)
{
    using namespace Tag;
    TagText tag(u"<MARQUEE");
    append(tag,
           {attribute("ALIGN", "cmbOjennus"), attribute("HEIGHT", "cmbKorkeus"), attribute("WIDTH", "cmbLeveys"),
            attribute("SCROLLAMOUNT", "txtMaara"), colourAttribute("BGCOLOR", "cmbVari"),
            attribute("BEHAVIOR", "cmbKaytos"), attribute("SCROLLDELAY", "txtViive"),
            attribute("DIRECTION", "cmbSuunta"), attribute("HSPACE", "txtVaaka"), attribute("VSPACE", "txtPysty")},
           values);
    // This has to come before close(), while the tag is still open. No control names are passed,
    // so keep the names cbJatkuva and SpinEdit1, which the background sound dialog uses too.
    LoopPart::append(tag, values);
    return tag.close(u">") + values.text("txtTeksti") + QStringLiteral("</MARQUEE>");
}

} // namespace

const Tag::Form &TdlgMarquee::Table()
{
    using namespace Tag;
    // cbJatkuva refers to SpinEdit1 by name, so renaming the spin box means changing both entries.
    static const Form form{
        .name = "dlgMarquee",
        .caption = "Marquee",
        .helpContext = 317,
        .controls =
            {
                combo("cmbOjennus", "Ojennus:", {"", "bottom", "middle", "top"}),
                combo("cmbKorkeus", "Korkeus:", kPercentages),
                combo("cmbLeveys", "Leveys:", kPercentages),
                edit("txtMaara", "Määrä:"),
                colour("cmbVari", "Tausta Väri:", clWhite),
                combo("cmbKaytos", "Käytös:", {"", "scroll", "slide", "alternate"}),
                edit("txtViive", "Viive:"),
                combo("cmbSuunta", "Suunta:", {"", "right", "left"}),
                edit("txtVaaka", "Vaaka Reunat:"),
                edit("txtPysty", "Pysty Reunat:"),
                check("cbJatkuva", "Jatkuva Liike").flipsEnabledOf("SpinEdit1"),
                spin("SpinEdit1", "Toistetaan Kertaa:"),
                edit("txtTeksti", "Teksti:"),
            },
        .markup = marqueeMarkup,
    };
    return form;
}

TdlgMarquee::TdlgMarquee(QWidget *parent)
    : TTagDialog(Table(), parent)
{
}

#include "moc_marquee.cpp"
