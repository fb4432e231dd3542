/*
 * Checks the texts that the menu commands insert, from fixed tags through prompted, list and
 * paragraph commands to the date, the start page and the colour numbers. Most tests come in pairs:
 * a _data function declares columns and fills rows, and the slot of the same name runs once per
 * row and fetches the columns by name and type. Expected strings are spelled out here and not
 * taken from the code under test, so a changed letter, quote or space shows up. The application
 * palette is the one shared state that is changed, and it is put back before the results are
 * compared.
 */
#include "support/TestSupport.h"

#include "core/MenuMarkup.h"
#include "core/StringResources.h"
#include "markup/TKelmikoHelp.h"

#include <QDateTime>
#include <QLocale>
#include <QPalette>

using namespace MenuMarkup;

// Qt Test runs the private slots in order of declaration and takes a slot ending in _data as the
// row source of its namesake, so the two must be renamed together. The class has no fields; a slot
// can be run alone.
class tst_MenuMarkup : public TestSupport::TestCase
{
    Q_OBJECT

private slots:
    // The row tag is the menu item's name and also the lookup key used by fixedTextOfEveryItem. It
    // is data, not a label: a reworded tag makes the lookup throw std::out_of_range.
    void fixedTextOfEveryItem_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");
        // Captions go through fromUtf8 because several hold ä or ö, as in Keskitä; read as
        // Latin-1, such a letter would become two characters and fail the comparison. The item
        // names are plain ASCII, so the tag can later be turned back with fromLatin1.
        const auto row = [](const char *item, const char *caption, const char *text) {
            QTest::newRow(item) << QString::fromUtf8(caption) << QString::fromUtf8(text);
        };
        row("mnuHTML", "HTML", "<HTML></HTML>");
        row("mnuTITLE", "TITLE", "<TITLE></TITLE>");
        row("mnuHEAD", "HEAD", "<HEAD></HEAD>");
        row("mnuBANNER", "BANNER", "<BANNER></BANNER>");
        row("mnuISINDEX", "ISINDEX", "<ISINDEX></ISINDEX>");
        row("mnuDIV", "DIV", "<DIV></DIV>");
        row("mnuEikehyksi", "Ei kehyksiä", "<NOFRAMES></NOFRAMES>");
        row("mnuADDRESS", "ADDRESS", "<ADDRESS></ADDRESS>");
        row("mnuBLOCKQUOTE", "BLOCKQUOTE", "<BLOCKQUOTE></BLOCKQUOTE>");
        row("mnuBYLINE", "BYLINE", "<BYLINE></BYLINE>");
        row("mnuKeskit", "Keskitä", "<CENTER></CENTER>");
        row("mnuLITERAL", "LITERAL", "<LITERAL></LITERAL>");
        row("mnuPRE", "PRE", "<PRE></PRE>");
        row("mnuLyhenne", "Lyhenne", "<ABBREV></ABBREV>");
        row("mnuKirjainsana", "Kirjainsana", "<ACRONYM></ACRONYM>");
        row("mnuArgumentti", "Argumentti", "<ARG></ARG>");
        row("mnuSitaatti", "Sitaatti", "<CITE></CITE>");
        row("mnuKoodi", "Koodi", "<CODE></CODE>");
        row("mnuEsimerkinmritys", "Esimerkin määritys", "<DFN></DFN>");
        row("mnuKysely", "Kysely", "<Q></Q>");
        row("mnuPERSON", "PERSON", "<PERSON></PERSON>");
        row("mnuEsimerkki", "Esimerkki", "<SAMP></SAMP>");
        row("mnuMuuttuja", "Muuttuja", "<VAR></VAR>");
        row("mnuVilkuva", "Vilkuva", "<BLINK></BLINK>");
        row("mnuLihavoitu", "Lihavoitu", "<B></B>");
        row("mnuKorostus", "Korostus", "<EM></EM>");
        row("mnuItalic", "Italic", "<I></I>");
        row("mnuKeyboard", "Keyboard", "<KBD></KBD>");
        row("mnuYliviivattu", "Yliviivattu", "<S></S>");
        row("mnuVahvakorostus", "Vahva korostus", "<STRONG></STRONG>");
        row("mnuSubscript", "Subscript", "<SUB></SUB>");
        row("mnuSuperscript", "Superscript", "<SUP></SUP>");
        row("mnuTypewriterteksti", "Typewriter teksti", "<TT></TT>");
        row("mnuAlleviivattu", "Alleviivattu", "<U></U>");
        // This row, like mnuSanatauko, mnuListanyksikk, mnuMrityksenotsikko and mnuMrittelynkohde
        // below, has no end tag. The table holds the whole text, so that choice is made per row
        // and not by a rule.
        row("mnuRivinvaihto", "Rivinvaihto", "<BR>");
        row("mnuEitaukoa", "Ei taukoa", "<NOBR></NOBR>");
        row("mnuSanatauko", "Sanatauko", "<VBR>");
        row("mnuListanyksikk", "Listan yksikkö", "<LI>");
        row("mnuMrityksenotsikko", "Määrityksen otsikko", "<DT>");
        row("mnuMrittelynkohde", "Määrittelyn kohde", "<DD>");
        row("mnuARRAY", "ARRAY", "<ARRAY></ARRAY>");
        row("mnuABOVE", "ABOVE", "<ABOVE></ABOVE>");
        row("mnuBELOW", "BELOW", "<BELOW></BELOW>");
        // The box is a pair of braces and not an element, so users of these texts cannot count on
        // a leading angle bracket.
        row("mnuLaatikko", "Laatikko", "{}");
        row("mnuMATH", "MATH", "<MATH></MATH>");
        row("mnuOVER", "OVER", "<OVER></OVER>");
        row("mnuJuuri", "Juuri", "<ROOT></ROOT>");
        row("mnuNelinjuuri", "Neliönjuuri", "<SQRT></SQRT>");
        row("mnuTEXT", "TEXT", "<TEXT></TEXT>");
    }

    // Finds its entry by the tag of the running row. An item missing from the table surfaces as an
    // exception, not as an empty caption or text.
    void fixedTextOfEveryItem()
    {
        QFETCH(QString, caption);
        QFETCH(QString, text);
        const FixedText &row = fixedText(QString::fromLatin1(QTest::currentDataTag()));
        QCOMPARE(row.caption.toString(), caption);
        QCOMPARE(row.text.toString(), text);
    }

    // Pins the table from the other side: the 49 rows above prove that these items exist, the
    // counts that there are no others. A new fixed text needs a row above and both numbers raised.
    void fixedTextTableHoldsExactlyTheFortyNineItems()
    {
        QSet<QString> items;
        for (const FixedText &row : fixedTexts())
            items.insert(row.item.toString());
        // A set drops repeated names. With one item listed twice in a table of 49 it would hold 48
        // and fail here, while the plain size below would still pass.
        QCOMPARE(items.size(), 49);
        QCOMPARE(qsizetype(fixedTexts().size()), 49);
        // An item without a fixed text must throw, so that a wrong name cannot pass for a command
        // that inserts nothing.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, fixedText(u"mnuKappale"));
    }

    // Six commands times four values give 24 rows. The item has a column of its own, because here
    // the tag also carries the value to tell the four rows of one command apart.
    void promptedCommandTexts_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("markup");
        const auto rows = [](const char *item, const char *caption, const char *prompt, const char *open,
                             const char *close) {
            // Plain text, nothing, an embedded double quote and a lone space. They pin that the
            // value goes between the two pieces untouched: the quote is not escaped, the space is
            // not trimmed, and an empty value still gives the complete tag.
            for (const QString &value : {QStringLiteral("abc"), QString(), QStringLiteral("a\"b"), QStringLiteral(" ")})
                QTest::addRow("%s %s", item, qPrintable(value))
                    << item << QString::fromUtf8(caption) << prompt << value
                    << QString::fromUtf8(open) + value + QString::fromLatin1(close);
        };
        rows("mnuNEXTID", "NEXTID", "Kirjoita NEXTID Arvo", "<NEXTID N=", ">");
        rows("mnuDokumentinty", "Dokumentin Tyyppi", "Kirjoita Dokumentin Tyyppi", "<!DOCTYPE=", ">");
        rows("mnuSPOT", "SPOT", "Kirjoita SPOT Arvo", "<SPOT ID=", ">");
        // The closing piece can hold more than a bracket: with abc, the value ends the start tag
        // and the end tag follows at once.
        rows("mnuSTYLE", "Tyylin Merkintätapa", "Tyylin Merkintätapa", "<STYLE NOTATION=", "></STYLE>");
        rows("mnuKommentti", "Kommentti", "Kirjoita Kommenttisi", "<!- - ", " - ->");
        // The one command whose pieces put quotes round the value; the other five leave it bare.
        rows("mnuTABTO", "TAB TO", "Kirjoita TAB TO arvo", "<TAB TO=\"", "\">");
    }

    // The dialog's title and question belong to the same PromptedCommand as the markup pieces, so
    // they are checked together. promptedMarkup gets the value as an argument, which leaves the
    // asking itself out of this test.
    void promptedCommandTexts()
    {
        QFETCH(QString, item);
        QFETCH(QString, caption);
        QFETCH(QString, prompt);
        QFETCH(QString, value);
        QFETCH(QString, markup);
        const PromptedCommand &command = promptedCommand(item);
        QCOMPARE(command.dialogCaption.toString(), caption);
        QCOMPARE(command.prompt.toString(), prompt);
        QCOMPARE(promptedMarkup(command, value), markup);
    }

    void theCommentAndTabToPiecesLetterForLetter()
    {
        // Spelled out because the pieces are easy to "correct" by mistake.
        QCOMPARE(promptedMarkup(promptedCommand(u"mnuKommentti"), "abc"), QString("<!- - abc - ->"));
        // The pieces and the typed value are simply joined, so the result holds three quotes: one
        // from each piece and the typed one between them.
        QCOMPARE(promptedMarkup(promptedCommand(u"mnuTABTO"), "1\"2"), QString("<TAB TO=\"1\"2\">"));
        // The same six commands that promptedCommandTexts_data lists; a new one needs a change in
        // both places.
        QCOMPARE(qsizetype(promptedCommands().size()), 6);
    }

    void listCommandTexts_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("compact");
        QTest::addColumn<QString>("plain");
        QTest::newRow("menu") << "mnuMenulista"
                              << "Menulista"
                              << "<MENU COMPACT></MENU>"
                              << "<MENU></MENU>";
        QTest::newRow("dir") << "mnuHakemistolista"
                             << "Hakemisto Lista"
                             << "<DIR COMPACT></DIR>"
                             << "<DIR></DIR>";
        QTest::newRow("dl") << "mnuListanmrittely" << QString::fromUtf8("Listan Määrittely") << "<DL COMPACT></DL>"
                            << "<DL></DL>";
    }

    // The flag given to listMarkup picks the text: true adds COMPACT to the start tag, false
    // leaves the bare pair.
    void listCommandTexts()
    {
        QFETCH(QString, item);
        QFETCH(QString, caption);
        QFETCH(QString, compact);
        QFETCH(QString, plain);
        const ListCommand &command = listCommand(item);
        QCOMPARE(command.dialogCaption.toString(), caption);
        QCOMPARE(listMarkup(command, true), compact);
        QCOMPARE(listMarkup(command, false), plain);
    }

    // ALIGN and CLEAR are written even when their values are empty, whereas the tag dialogs drop
    // an attribute with empty text. NOWRAP appears only when its flag is set.
    void paragraph_data()
    {
        QTest::addColumn<QString>("align");
        QTest::addColumn<QString>("clear");
        QTest::addColumn<bool>("noWrap");
        QTest::addColumn<QString>("markup");
        QTest::newRow("all empty") << ""
                                   << "" << false << "<P ALIGN= CLEAR=>";
        QTest::newRow("center all nowrap") << "center"
                                           << "all" << true << "<P ALIGN=center CLEAR=all NOWRAP>";
        QTest::newRow("only clear") << ""
                                    << "right" << false << "<P ALIGN= CLEAR=right>";
        // Traced: the align text follows ALIGN= with its own quotes, the clear text puts one space
        // after CLEAR=, and NOWRAP brings its own leading space, which makes two spaces before it.
        QTest::newRow("typed, unquoted as typed") << "\"x\" y"
                                                  << " " << true << "<P ALIGN=\"x\" y CLEAR=  NOWRAP>";
    }

    void paragraph()
    {
        QFETCH(QString, align);
        QFETCH(QString, clear);
        QFETCH(bool, noWrap);
        QFETCH(QString, markup);
        // The braces fill the argument in the order align, clear, noWrap. The first two are both
        // strings, so swapping them would still compile; the rows where they differ catch it.
        QCOMPARE(paragraphMarkup({align, clear, noWrap}), markup);
    }

    // The four locales differ in separators, padding, length of the year and use of AM, so a fixed
    // pattern could satisfy one row at most.
    void dateAndTimeFollowTheLocaleWithoutTimeZone_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::newRow("fi") << "fi_FI"
                            << "5.3.2026 8.04.06";
        QTest::newRow("en_US") << "en_US"
                               << "3/5/26 8:04:06 AM";
        QTest::newRow("de") << "de_DE"
                            << "05.03.26 08:04:06";
        // The zone leads the time here.
        QTest::newRow("zh") << "zh_CN"
                            << "2026/3/5 08:04:06";
    }

    void dateAndTimeFollowTheLocaleWithoutTimeZone()
    {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        // Day 5, month 3 and single-digit hour, minute and second show both order and padding: the
        // Finnish text leaves day, month and hour unpadded, the German one pads them. The explicit
        // UTC keeps the moment independent of the machine's time zone.
        const QDateTime moment(QDate(2026, 3, 5), QTime(8, 4, 6), Qt::UTC);
        // Newer locale data puts a narrow no-break space before "AM".
        QCOMPARE(dateTimeText(moment, QLocale(locale)).replace(QChar(0x202F), u' '), text);
    }

    // skeletonTexts returns pieces that bring their own line breaks, so they are joined with
    // nothing in between. The second piece is the date exactly as passed in, which keeps the page
    // independent of clock and locale.
    void skeletonLineByLine()
    {
        const QString date = QStringLiteral("16.12.2026 8.34.16");
        const QStringList pieces = skeletonTexts(date);
        QCOMPARE(pieces.size(), 12);
        QCOMPARE(pieces[1], date);
        const QString page = pieces.join(QString());
        // Line ends must be bare line feeds; the split below would otherwise leave a carriage
        // return at the end of a line.
        QVERIFY(!page.contains(u'\r'));
        const QStringList expected = {
            "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML//FI\">",
            "",
            "<HTML>",
            "",
            "<HEAD>",
            "<META HTTP-EQUIV=\"Content-type\" CONTENT=\"text/html; charset=iso-8859-1\">",
            "<META NAME=\"FORMATTER\" CONTENT=\"Kelmiko 2.0\">",
            "<!--Luotu: 16.12.2026 8.34.16 -->",
            QString::fromUtf8("<TITLE>Sivun otsikko joka näkyy selaimen yläpalkissa</TITLE>"),
            "</HEAD>",
            "<BODY>",
            QString::fromUtf8("<H1>Tämä on ensimmäisen otsikon paikka</H1>"),
            "<HR>",
            QString::fromUtf8("Kirjoita tekstisi tähän"),
            QString::fromUtf8("Viimeksi päivitetty: <SCRIPT LANGUAGE=\"JavaScript\">"),
            "document.write(document.lastModified)</SCRIPT>",
            "</BODY>",
            "</HTML>",
        };
        const QStringList lines = page.split(u'\n');
        // Compared before the loop because a failed QCOMPARE leaves the function. Past this point
        // i is a valid index into both lists.
        QCOMPARE(lines.size(), expected.size()); // and so nothing after "</HTML>"
        for (qsizetype i = 0; i < lines.size(); ++i)
            QCOMPARE(lines[i], expected[i]);
    }

    // Ties a few resource numbers to their text: 7 closes the head, 15 closes the page, and 1
    // stops where a date is to follow.
    void stringResourcesByNumber()
    {
        // The new project's first page reads these three as well.
        QCOMPARE(StringResources::load(7), QString("</HEAD>\n"));
        QCOMPARE(StringResources::load(15), QString("</BODY>\n</HTML>"));
        QVERIFY(StringResources::load(1).endsWith("<!--Luotu: "));
        QCOMPARE(StringResources::load(30), QString()); // past the last one
    }

    // The column holds the raw quint32 of a TColor, which colourNumbers wraps again. Colours with
    // a single channel set expose swapped bytes: navy would come out as maroon.
    void colourNumbers_data()
    {
        QTest::addColumn<quint32>("color");
        QTest::addColumn<QString>("number");
        QTest::newRow("red") << clRed.value() << "#FF0000";
        QTest::newRow("blue") << clBlue.value() << "#0000FF";
        QTest::newRow("black") << clBlack.value() << "#000000";
        QTest::newRow("C0 80 40") << TColor::fromRgb(0xC0, 0x80, 0x40).value() << "#C08040";
        // Each channel takes two digits. Without padding, 01, 0A and FE would shrink to 1AFE.
        QTest::newRow("leading zeros") << TColor::fromRgb(0x01, 0x0A, 0xFE).value() << "#010AFE";
        QTest::newRow("maroon") << clMaroon.value() << "#800000";
        QTest::newRow("green") << clGreen.value() << "#008000";
        QTest::newRow("olive") << clOlive.value() << "#808000";
        QTest::newRow("navy") << clNavy.value() << "#000080";
        QTest::newRow("purple") << clPurple.value() << "#800080";
        QTest::newRow("teal") << clTeal.value() << "#008080";
        QTest::newRow("gray") << clGray.value() << "#808080";
        QTest::newRow("silver") << clSilver.value() << "#C0C0C0";
        QTest::newRow("lime") << clLime.value() << "#00FF00";
        QTest::newRow("yellow") << clYellow.value() << "#FFFF00";
        QTest::newRow("fuchsia") << clFuchsia.value() << "#FF00FF";
        QTest::newRow("aqua") << clAqua.value() << "#00FFFF";
        QTest::newRow("white") << clWhite.value() << "#FFFFFF";
        // The byte order of the stored value is blue, green, red.
        QTest::newRow("raw value") << quint32(0x00336699) << "#996633";
    }

    // Red sits in the lowest byte. The raw value 0x00336699 therefore has red 99, green 66 and
    // blue 33, and the text turns them round to #996633.
    void colourNumbers()
    {
        QFETCH(quint32, color);
        QFETCH(QString, number);
        QCOMPARE(TKelmikoHelp::ColorNumber(TColor(color)), number);
    }

    // A system colour is resolved when ColorNumber is called, so the same clBtnFace gives D4D0C8
    // under the first palette and 102030 under the second.
    void systemColoursFollowTheCurrentPalette()
    {
        const QPalette original = QGuiApplication::palette();
        QPalette palette = original;
        palette.setColor(QPalette::Button, QColor(0xD4, 0xD0, 0xC8));
        // clWindowText is answered by the Text role and clWindow by Base, not by the Qt roles with
        // the similar names.
        palette.setColor(QPalette::Text, QColor(0x12, 0x34, 0x56));
        palette.setColor(QPalette::Base, QColor(0xFE, 0xFD, 0xFC));
        QApplication::setPalette(palette);
        // Results are collected first and compared once the palette is back. A failing QCOMPARE
        // leaves the function at once, and later tests would then run with these colours.
        const QString buttonFace = TKelmikoHelp::ColorNumber(clBtnFace);
        const QString windowText = TKelmikoHelp::ColorNumber(clWindowText);
        const QString window = TKelmikoHelp::ColorNumber(clWindow);
        palette.setColor(QPalette::Button, QColor(0x10, 0x20, 0x30));
        QApplication::setPalette(palette);
        const QString changedScheme = TKelmikoHelp::ColorNumber(clBtnFace);
        QApplication::setPalette(original);

        QCOMPARE(buttonFace, QString("#D4D0C8"));
        QCOMPARE(windowText, QString("#123456"));
        QCOMPARE(window, QString("#FEFDFC"));
        QCOMPARE(changedScheme, QString("#102030"));
    }
};

// The class is defined in this .cpp file, so its moc file has to be included here, after the
// definition.
KELMIKO_TEST_MAIN(tst_MenuMarkup)
#include "tst_menumarkup.moc"
