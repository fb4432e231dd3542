/*
 * Builds an IMG element and, when a link address is given, the A element around it. Table() lists
 * the controls and names pictureMarkup(), which joins the text in order: link start, picture
 * start, remaining attributes, link end. Each part reads the same values by control name, so a
 * control renamed in Table() must be renamed there too.
 */
#include "kuva.h"

#include "Kuvad.h"

QPointer<TdlgKuva> dlgKuva;

namespace {

// "<IMG" and SRC come only with a picture address; the other attributes, the
// closing ">" and the link around it come from their own fields.
QString pictureMarkup(const Tag::Values &values)
{
    using namespace Tag;
    // SRC is not in this list because it is written together with the tag name.
    static const QList<Piece> attributes{
        attribute("LOWSRC", "txtLow"),   attribute("X-ALTSRC", "txtXalt"),   attribute("TARGET", "txtKohde"),
        attribute("ALT", "txtAlt"),      attribute("ALIGN", "cmbKohdistus"), attribute("CLEAR", "cmbTyhja"),
        attribute("HSPACE", "txtVaaka"), attribute("WIDTH", "txtLeveys"),    attribute("HEIGHT", "txtKorkeus"),
        attribute("VSPACE", "txtPysty"), attribute("BORDER", "txtReuna"),    attribute("UNITS", "cmbYksikko"),
    };
    // Decided once, so the start and end tags of A are written either both or not at all. Picture
    // a.gif with link b.htm gives A with HREF, then IMG with SRC and the rest, then the end of A.
    const bool linked = !values.text("txtLinkki").isEmpty();
    QString html;
    if (linked)
        html = Tag::text("<A", {attribute("HREF", "txtLinkki")}, ">", values);
    // The end text is empty to leave the tag open for the attributes that follow.
    if (!values.text("txtKuva").isEmpty())
        html += Tag::text("<IMG", {attribute("SRC", "txtKuva")}, QString(), values);
    html += Tag::text(QString(), attributes, ">", values);
    if (linked)
        html += QStringLiteral("</A>");
    return html;
}

} // namespace

const Tag::Form &TdlgKuva::Table()
{
    using namespace Tag;
    static const Form form{
        .name = "dlgKuva",
        .caption = "Kuva",
        .helpContext = 340,
        .controls =
            {
                edit("txtKuva", "Kuva:"),
                browse("btnSelaa", "txtKuva", QString()).choosesWith(ChooseImageFile),
                edit("txtLinkki", "Linkki:"),
                edit("txtLow", "LowSrc:"),
                edit("txtXalt", "X-Alt:"),
                edit("txtKohde", "Kohde:"),
                edit("txtAlt", "Korvaava Teksti (ALT):"),
                combo("cmbKohdistus", "Kohdistus:",
                      {"", "absbottom", "absmiddle", "baseline", "bleedleft", "bleedright", "bottom", "left", "middle",
                       "right", "text", "top"}),
                combo("cmbTyhja", "Tyhjä Tila:", {"", "all", "left", "right"}),
                edit("txtVaaka", "Vaaka Tila:"),
                edit("txtLeveys", "Leveys:"),
                edit("txtKorkeus", "Korkeus:").besidePrevious(),
                edit("txtPysty", "Pysty Tila:"),
                edit("txtReuna", "Reuna:"),
                combo("cmbYksikko", "Yksikkö:", {"", "default", "en", "pixels"}),
            },
        .markup = pictureMarkup,
    };
    return form;
}

TdlgKuva::TdlgKuva(QWidget *parent)
    : TTagDialog(Table(), parent)
{
}

#include "moc_kuva.cpp"
