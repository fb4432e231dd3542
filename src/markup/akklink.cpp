/*
 * Builds an A or a LINK element from one dialog. Table() describes the controls and names
 * linkMarkup() as the markup function; the constructor passes that form to the base class.
 * linkMarkup() receives the control values and looks them up by name, so each name in its
 * attribute list must match one in Table().
 */
#include "akklink.h"

// A QPointer starts out null and turns null again when the dialog it points to is destroyed, so
// test it before use.
QPointer<TdlgAnkklink> dlgAnkklink;

namespace {

// The same relations are offered for both directions.
const QStringList relations{
    "",           "approves", "banner",  "bookmark", "contents",    "copyright",  "embed",
    "glossary",   "help",     "history", "home",     "includes",    "index",      "interested",
    "made",       "next",     "owns",    "parent",   "precedes",    "present",    "previous",
    "refutes",    "rel",      "reply",   "rev",      "search",      "stylesheet", "subdocument",
    "supercedes", "supports", "toc",     "up",       "useglossary", "useindex",
};

// The same attributes, in the same order, for an anchor and a LINK.
QString linkMarkup(const Tag::Values &values)
{
    using namespace Tag;
    // Built on the first call and kept. The list holds names, not values, so one copy serves later
    // calls with other values.
    static const QList<Piece> attributes{
        attribute("HREF", "txtTiedosto"), attribute("TARGET", "txtKohde"), attribute("NAME", "txtNimi"),
        attribute("TITLE", "txtOtsikko"), attribute("MD", "txtViesti"),    attribute("REL", "cmbRel"),
        attribute("REV", "cmbRev"),       attribute("URN", "cmbUrn"),      attribute("SHAPE", "cmbMuoto"),
    };
    // Only rbLinkki is read: ticked, it gives LINK with its own end tag. In every other case, even
    // with neither button ticked, the result is an A.
    const bool link = values.isChecked("rbLinkki");
    return text(link ? "<LINK" : "<A", attributes, link ? "></LINK>" : "></A>", values);
}

} // namespace

const Tag::Form &TdlgAnkklink::Table()
{
    using namespace Tag;
    static const Form form{
        .name = "dlgAnkklink",
        .caption = "Ankkuri / Linkki",
        .helpContext = 306,
        .controls =
            {
                edit("txtTiedosto", "HREF (Tiedosto / WWW kohde, joka avataan)"),
                browse("btnSelaa", "txtTiedosto", HtmlFilesFilter),
                edit("txtKohde", "Kohde:"),
                browse("SpeedButton1", "txtKohde", HtmlFilesFilter),
                edit("txtNimi", "Nimi:"),
                edit("txtOtsikko", "Otsikko:"),
                edit("txtViesti", "Viesti:"),
                combo("cmbRel", "REL:", relations).help(334),
                combo("cmbRev", "REV:", relations).help(335).besidePrevious(),
                combo("cmbUrn", "URN:", {"", "urn"}).help(336),
                combo("cmbMuoto", "Muoto:", {"", "circle x,y,r", "default", "polygon x1, y1, x2", "rect x,y,w,h"})
                    .help(337),
                radio("rbAnkkuri", "Ankkuri").help(338),
                radio("rbLinkki", "Linkki").help(339),
            },
        .markup = linkMarkup,
    };
    // The form is static, so the reference stays valid after the call.
    return form;
}

TdlgAnkklink::TdlgAnkklink(QWidget *parent)
    : TTagDialog(Table(), parent)
{
}

#include "moc_akklink.cpp"
