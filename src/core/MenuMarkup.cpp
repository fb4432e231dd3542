/*
 * Turns menu item names and dialog values into the text to insert. Three constant tables pair an
 * item name with its pieces of markup; a lookup by name gives a row, and for prompted and list
 * commands a second function builds the final string from that row and the user's answer.
 * Paragraph tags, the date text and the page skeleton need no item name. The tables hold views of
 * string literals, so rows and spans stay valid for the whole run, and no state is kept between
 * calls.
 */
#include "MenuMarkup.h"

#include "TagText.h"

#include "StringResources.h"

#include <QDateTime>
#include <QLocale>

#include <array>
#include <stdexcept>

namespace MenuMarkup {

namespace {

// Grouped by the sub-menu of "&Lisää" the item stands in.
constexpr std::array<FixedText, 49> fixedTextTable{{
    // "HTML runkoja"
    {u"mnuHTML", u"HTML", u"<HTML></HTML>"},
    {u"mnuTITLE", u"TITLE", u"<TITLE></TITLE>"},
    {u"mnuHEAD", u"HEAD", u"<HEAD></HEAD>"},
    {u"mnuBANNER", u"BANNER", u"<BANNER></BANNER>"},
    {u"mnuISINDEX", u"ISINDEX", u"<ISINDEX></ISINDEX>"},
    {u"mnuDIV", u"DIV", u"<DIV></DIV>"},
    {u"mnuEikehyksi", u"Ei kehyksiä", u"<NOFRAMES></NOFRAMES>"},
    // "Alueelliset merkit"
    {u"mnuADDRESS", u"ADDRESS", u"<ADDRESS></ADDRESS>"},
    {u"mnuBLOCKQUOTE", u"BLOCKQUOTE", u"<BLOCKQUOTE></BLOCKQUOTE>"},
    {u"mnuBYLINE", u"BYLINE", u"<BYLINE></BYLINE>"},
    {u"mnuKeskit", u"Keskitä", u"<CENTER></CENTER>"},
    {u"mnuLITERAL", u"LITERAL", u"<LITERAL></LITERAL>"},
    {u"mnuPRE", u"PRE", u"<PRE></PRE>"},
    // "Loogisen fontin tyylit"
    {u"mnuLyhenne", u"Lyhenne", u"<ABBREV></ABBREV>"},
    {u"mnuKirjainsana", u"Kirjainsana", u"<ACRONYM></ACRONYM>"},
    {u"mnuArgumentti", u"Argumentti", u"<ARG></ARG>"},
    {u"mnuSitaatti", u"Sitaatti", u"<CITE></CITE>"},
    {u"mnuKoodi", u"Koodi", u"<CODE></CODE>"},
    {u"mnuEsimerkinmritys", u"Esimerkin määritys", u"<DFN></DFN>"},
    {u"mnuKysely", u"Kysely", u"<Q></Q>"},
    {u"mnuPERSON", u"PERSON", u"<PERSON></PERSON>"},
    {u"mnuEsimerkki", u"Esimerkki", u"<SAMP></SAMP>"},
    {u"mnuMuuttuja", u"Muuttuja", u"<VAR></VAR>"},
    // "Fyysisen fontin tyylit"
    {u"mnuVilkuva", u"Vilkuva", u"<BLINK></BLINK>"},
    {u"mnuLihavoitu", u"Lihavoitu", u"<B></B>"},
    {u"mnuKorostus", u"Korostus", u"<EM></EM>"},
    {u"mnuItalic", u"Italic", u"<I></I>"},
    {u"mnuKeyboard", u"Keyboard", u"<KBD></KBD>"},
    {u"mnuYliviivattu", u"Yliviivattu", u"<S></S>"},
    {u"mnuVahvakorostus", u"Vahva korostus", u"<STRONG></STRONG>"},
    {u"mnuSubscript", u"Subscript", u"<SUB></SUB>"},
    {u"mnuSuperscript", u"Superscript", u"<SUP></SUP>"},
    {u"mnuTypewriterteksti", u"Typewriter teksti", u"<TT></TT>"},
    {u"mnuAlleviivattu", u"Alleviivattu", u"<U></U>"},
    // "Lista yms. merkit"
    {u"mnuRivinvaihto", u"Rivinvaihto", u"<BR>"},
    {u"mnuEitaukoa", u"Ei taukoa", u"<NOBR></NOBR>"},
    {u"mnuSanatauko", u"Sanatauko", u"<VBR>"},
    {u"mnuListanyksikk", u"Listan yksikkö", u"<LI>"},
    {u"mnuMrityksenotsikko", u"Määrityksen otsikko", u"<DT>"},
    {u"mnuMrittelynkohde", u"Määrittelyn kohde", u"<DD>"},
    // "Matemaattiset merkit"
    {u"mnuARRAY", u"ARRAY", u"<ARRAY></ARRAY>"},
    {u"mnuABOVE", u"ABOVE", u"<ABOVE></ABOVE>"},
    {u"mnuBELOW", u"BELOW", u"<BELOW></BELOW>"},
    {u"mnuLaatikko", u"Laatikko", u"{}"},
    {u"mnuMATH", u"MATH", u"<MATH></MATH>"},
    {u"mnuOVER", u"OVER", u"<OVER></OVER>"},
    {u"mnuJuuri", u"Juuri", u"<ROOT></ROOT>"},
    {u"mnuNelinjuuri", u"Neliönjuuri", u"<SQRT></SQRT>"},
    {u"mnuTEXT", u"TEXT", u"<TEXT></TEXT>"},
}};

// The value lands between the last two columns: 5 typed for mnuNEXTID gives N=5 inside the tag.
// Quotes appear only where the row brings them, as mnuTABTO does, because promptedMarkup() adds
// nothing of its own.
constexpr std::array<PromptedCommand, 6> promptedTable{{
    {u"mnuNEXTID", u"NEXTID", u"Kirjoita NEXTID Arvo", u"<NEXTID N=", u">"},
    {u"mnuDokumentinty", u"Dokumentin Tyyppi", u"Kirjoita Dokumentin Tyyppi", u"<!DOCTYPE=", u">"},
    {u"mnuSPOT", u"SPOT", u"Kirjoita SPOT Arvo", u"<SPOT ID=", u">"},
    {u"mnuSTYLE", u"Tyylin Merkintätapa", u"Tyylin Merkintätapa", u"<STYLE NOTATION=", u"></STYLE>"},
    {u"mnuKommentti", u"Kommentti", u"Kirjoita Kommenttisi", u"<!- - ", u" - ->"},
    {u"mnuTABTO", u"TAB TO", u"Kirjoita TAB TO arvo", u"<TAB TO=\"", u"\">"},
}};

// The compact text stands before the plain one. Both are plain string views, so swapped columns
// would still compile and only show up as the wrong markup.
constexpr std::array<ListCommand, 3> listTable{{
    {u"mnuMenulista", u"Menulista", u"<MENU COMPACT></MENU>", u"<MENU></MENU>"},
    {u"mnuHakemistolista", u"Hakemisto Lista", u"<DIR COMPACT></DIR>", u"<DIR></DIR>"},
    {u"mnuListanmrittely", u"Listan Määrittely", u"<DL COMPACT></DL>", u"<DL></DL>"},
}};

// A marker, not a resource number: skeletonTexts() puts the date text wherever it meets this
// value, so a string resource numbered 0 could not be used in the skeleton.
constexpr int DatePiece = 0;
// The order here is the order of the pieces in the page; the numbers other than the marker are
// passed to StringResources::load().
constexpr std::array<int, 12> skeletonTable{1, DatePiece, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15};

// A linear search for an exact, case-sensitive match, where the first matching row wins. The
// result refers into the table itself, so the table must outlive every use of the row, as the
// constants above do.
template<typename Row, std::size_t N>
const Row &findRow(const std::array<Row, N> &table, QStringView item)
{
    for (const Row &row : table) {
        if (row.item == item)
            return row;
    }
    throw std::out_of_range("No markup command named " + item.toString().toStdString());
}

} // namespace

std::span<const FixedText> fixedTexts()
{
    return fixedTextTable;
}

const FixedText &fixedText(QStringView item)
{
    return findRow(fixedTextTable, item);
}

std::span<const PromptedCommand> promptedCommands()
{
    return promptedTable;
}

const PromptedCommand &promptedCommand(QStringView item)
{
    return findRow(promptedTable, item);
}

QString promptedMarkup(const PromptedCommand &command, const QString &value)
{
    return command.opening.toString() + value + command.closing.toString();
}

const ListCommand &listCommand(QStringView item)
{
    return findRow(listTable, item);
}

QString listMarkup(const ListCommand &command, bool compact)
{
    return (compact ? command.compactText : command.plainText).toString();
}

QString paragraphMarkup(const ParagraphValues &values)
{
    // Written bare, the values unquoted and present even when empty.
    return TagText(u"<P ALIGN=")
        .raw(values.align)
        .raw(u" CLEAR=")
        .raw(values.clear)
        .flag(u"NOWRAP", values.noWrap)
        .close(u">");
}

// "H:mm:ss t" becomes "H:mm:ss", and "t H:mm" becomes "H:mm". The result is still a format string
// for QLocale::toString(), so quoted text has to keep its quotes.
QString longTimeFormatWithoutZone(const QLocale &locale)
{
    // Drop every unquoted run of "t" (the zone fields) with the blank before
    // it, or after it when it leads the format.
    const QString format = locale.timeFormat(QLocale::LongFormat);
    QString result;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        // A doubled quote, which stands for a literal one, flips the state twice and so leaves it
        // as it was. The quotes themselves are copied to the result below.
        if (c == u'\'') {
            quoted = !quoted;
        } else if (!quoted && c == u't') {
            // Swallows the rest of the run first, so that "tttt" is handled once, as a single
            // field, and takes at most one blank before it.
            while (i + 1 < format.size() && format.at(i + 1) == u't')
                ++i;
            // Only one side gives up its blank, so a zone in the middle leaves its neighbours
            // apart: "H t mm" becomes "H mm".
            if (!result.isEmpty() && result.back().isSpace())
                result.chop(1);
            else if (result.isEmpty())
                while (i + 1 < format.size() && format.at(i + 1).isSpace())
                    ++i;
            continue;
        }
        result += c;
    }
    // Removes blanks still left at either end, such as the first of two that stood before a
    // trailing zone.
    return result.trimmed();
}

QString dateTimeText(const QDateTime &moment, const QLocale &locale)
{
    // The time goes through the shortened pattern because LongFormat itself would bring the zone
    // back.
    return locale.toString(moment.date(), QLocale::ShortFormat) + u' '
        + locale.toString(moment.time(), longTimeFormatWithoutZone(locale));
}

QString currentDateTimeText()
{
    return dateTimeText(QDateTime::currentDateTime(), QLocale::system());
}

QStringList skeletonTexts(const QString &dateText)
{
    QStringList texts;
    // The list comes out as load(1), dateText, load(5), load(6) and so on up to load(15). The date
    // text is passed in, so the caller decides which moment the page shows.
    for (const int piece : skeletonTable)
        texts << (piece == DatePiece ? dateText : StringResources::load(piece));
    return texts;
}

} // namespace MenuMarkup
