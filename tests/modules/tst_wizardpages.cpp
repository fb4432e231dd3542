/*
 * Checks the page generators by giving them plain values and comparing the returned markup with
 * lines written out by hand, so that a change in order, escaping or omitted attributes shows up.
 * Pages are made through style(), whose fixed date also goes into the expected heads. Functions
 * ending in _data supply rows, and Qt Test runs the function of the same name once per row. A last
 * group feeds hostile and empty values to the same generators and passes the finished text to an
 * external SGML parser; those rows are skipped where the parser or its DTDs are not installed.
 */
#include "support/TestSupport.h"

#include "ExpectedPages.h"
#include "PageMarkup.h"
#include "core/StringResources.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace ExpectedPages;
using namespace PageMarkup;

namespace {

// One fixed value for both the generated and the expected heads. Taking the current time instead
// would let the two differ.
const QString Date = QStringLiteral("1.2.2024 12.34.56");

// Hands the generators a text loader and the date, so they need no running application state.
// Fixed texts such as the fallback title "Nimetön sivu" are expected in the language this loader
// returns.
PageStyle style()
{
    return {&StringResources::load, Date};
}

// The head of a page given nothing but its title.
QStringList titledHead(const QString &title, const QString &doctype = Transitional)
{
    // The title goes in as given, without escaping, so a title with markup characters would have
    // to be passed here already escaped.
    return headOpening(Date, doctype) + QStringList{"<TITLE>" + title + "</TITLE>", "</HEAD>"};
}

// The other fields stay empty, and empty fields write no META line, which is what titledHead()
// relies on.
PageInfo titled(const QString &title)
{
    PageInfo info;
    info.title = title;
    return info;
}

// Values that break a page whose markup is not escaped or quoted.
const QString Awkward = QString::fromUtf8("a \"b\" <c> & d; ä € Ω &amp;");

// Fills title, author, description, keywords and language, in that order, with the same string. It
// mixes quotes, angle brackets, a bare ampersand, letters outside ASCII and a finished reference,
// so text and attribute positions are both put under strain.
PageInfo awkwardInfo()
{
    return {Awkward, Awkward, Awkward, Awkward, Awkward};
}

// The SGML parser of Debian's opensp against the W3C's HTML 4.01 DTDs from
// w3c-sgml-lib, through a catalog that maps the doctypes to them.
struct Validator
{
    // Empty when the program is not on the PATH, which available() takes as not installed.
    QString program = QStandardPaths::findExecutable(QStringLiteral("onsgmls"));
    QString dtds = QStringLiteral("/usr/share/xml/w3c-sgml-lib/schema/dtd");
    // Holds the catalog and the page, and is removed with the validator. The test makes one
    // validator per row, so rows share no files.
    QTemporaryDir folder;

    // Ask this before errors(), which uses both the program and the DTD folder without checking
    // them again.
    bool available() const { return !program.isEmpty() && QDir(dtds).exists(); }

    // The parser's errors, empty for a valid page.
    QString errors(const QString &page)
    {
        // The closing slash matters, because the catalog text puts file names straight after %1,
        // as in "%1loose.dtd".
        const QString html401 = dtds + QStringLiteral("/REC-html401-19991224/");
        // Each arg() binds to the literal just before it, so %1 is the DTD root in the first part
        // and the HTML 4.01 folder in the second. OVERRIDE YES makes the PUBLIC entries win over
        // any system identifier in a doctype, so the local DTDs are used.
        const QString catalog = QStringLiteral("OVERRIDE YES\nSGMLDECL \"%1/ISO-HTML/15445.dcl\"\n").arg(dtds)
            + QStringLiteral("PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" \"%1loose.dtd\"\n"
                             "PUBLIC \"-//W3C//DTD HTML 4.01 Frameset//EN\" \"%1frameset.dtd\"\n"
                             "PUBLIC \"-//W3C//ENTITIES Latin1//EN//HTML\" \"%1HTMLlat1.ent\"\n"
                             "PUBLIC \"-//W3C//ENTITIES Special//EN//HTML\" \"%1HTMLspecial.ent\"\n"
                             "PUBLIC \"-//W3C//ENTITIES Symbols//EN//HTML\" \"%1HTMLsymbol.ent\"\n")
                  .arg(html401);
        writeFile(folder.filePath("catalog"), catalog.toUtf8());
        writeFile(folder.filePath("page.htm"), page.toUtf8());
        QProcess parser;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The page is written as UTF-8, and these two settings make the parser read it that way.
        // Otherwise letters such as ä or Ω could be taken for other characters and reported as
        // errors.
        environment.insert("SP_CHARSET_FIXED", "YES");
        environment.insert("SP_ENCODING", "UTF-8");
        parser.setProcessEnvironment(environment);
        // With -s the parser prints no document structure, only its messages, and -c names the
        // catalog written above.
        parser.start(program, {"-s", "-c", folder.filePath("catalog"), folder.filePath("page.htm")});
        // Waits up to 60 seconds. It is also false when the program could not be started, and the
        // text returned then is not empty, so the test fails instead of passing unchecked.
        if (!parser.waitForFinished(60000))
            return QStringLiteral("onsgmls did not finish: ") + parser.errorString();
        const QString output = QString::fromUtf8(parser.readAllStandardError());
        // Looking at the output as well as the exit code means that a warning printed with exit
        // code 0 is still returned.
        return parser.exitCode() == 0 && output.isEmpty() ? QString() : output;
    }

    // Returns nothing because the checks inside leave the function with a plain return when they
    // fail. Such a failure marks the running test as failed but ends only this function, not its
    // caller.
    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        // Opening for writing empties an existing file. The file is closed and flushed when this
        // object goes out of scope, so the bytes are on disk before the parser starts.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }
};

} // namespace

// Lets a FormField be stored in a test data column and fetched again. The macro has to stand
// outside any namespace and before the first use of the type in addColumn().
Q_DECLARE_METATYPE(PageMarkup::FormField)

// The wizard's pages from its values, without the wizard.
class tst_WizardPages : public TestSupport::TestCase
{
    Q_OBJECT

private slots:
    // Each row gives one input and its three expected forms, since the same characters are special
    // in different places: between tags, inside a quoted attribute and inside a script string.
    void escaping_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("attribute");
        QTest::addColumn<QString>("script");
        QTest::newRow("plain") << "Kotisivu"
                               << "Kotisivu"
                               << "Kotisivu"
                               << "Kotisivu";
        QTest::newRow("finnish letters stay letters")
            << QString::fromUtf8("Äänekoski ja Öljymäki") << QString::fromUtf8("Äänekoski ja Öljymäki")
            << QString::fromUtf8("Äänekoski ja Öljymäki") << QString::fromUtf8("Äänekoski ja Öljymäki");
        // In a script only the < changes. Character references are not decoded inside a SCRIPT
        // element, so &lt; would appear to the reader literally, while \x3C is turned back into <
        // by the script itself.
        QTest::newRow("markup characters") << "a < b > c & d"
                                           << "a &lt; b &gt; c &amp; d"
                                           << "a &lt; b &gt; c &amp; d"
                                           << "a \\x3C b > c & d";
        // A quote is harmless between tags and stays, but it would end an attribute value or a
        // script string.
        QTest::newRow("double quote") << "sanoi \"hei\""
                                      << "sanoi \"hei\""
                                      << "sanoi &quot;hei&quot;"
                                      << "sanoi \\\"hei\\\"";
        // Named, decimal and hexadecimal references pass through unchanged, so a user can type
        // &copy; and get the sign. Escaping every ampersand would break this row.
        QTest::newRow("typed character references stay") << "&copy; &#228; &#xE4; &auml;"
                                                         << "&copy; &#228; &#xE4; &auml;"
                                                         << "&copy; &#228; &#xE4; &auml;"
                                                         << "&copy; &#228; &#xE4; &auml;";
        // Each of these misses a part of a reference: a space before any name, no digits after &#
        // or &#x, no semicolon after &copy, or a name that starts with a digit. Their ampersands
        // are therefore escaped, except in the script form.
        QTest::newRow("ampersands that start no reference") << "a&b &; &#; &#x; &copy &9;"
                                                            << "a&amp;b &amp;; &amp;#; &amp;#x; &amp;copy &amp;9;"
                                                            << "a&amp;b &amp;; &amp;#; &amp;#x; &amp;copy &amp;9;"
                                                            << "a&b &; &#; &#x; &copy &9;";
        // A browser ends the element at the first </SCRIPT, even inside a string, so no < may
        // survive in the script form.
        QTest::newRow("script ends and comments cannot close the element") << "</SCRIPT><!-- x"
                                                                           << "&lt;/SCRIPT&gt;&lt;!-- x"
                                                                           << "&lt;/SCRIPT&gt;&lt;!-- x"
                                                                           << "\\x3C/SCRIPT>\\x3C!-- x";
        // The input holds a real carriage return and line feed. In the script form they become the
        // two-character escapes \r and \n, as a raw line break would end the string literal with
        // an error; the other two forms keep them.
        QTest::newRow("backslash, apostrophe, line breaks") << "c:\\t 'a'\r\nb"
                                                            << "c:\\t 'a'\r\nb"
                                                            << "c:\\t 'a'\r\nb"
                                                            << "c:\\\\t \\'a\\'\\r\\nb";
    }

    void escaping()
    {
        QFETCH(QString, input);
        QFETCH(QString, text);
        QFETCH(QString, attribute);
        QFETCH(QString, script);
        QCOMPARE(escapeText(input), text);
        QCOMPARE(escapeAttribute(input), attribute);
        QCOMPARE(escapeScriptString(input), script);
    }

    void htmlPageWithEverything()
    {
        HtmlPage page;
        // The values are in the order title, author, description, keywords, language, but the page
        // writes the language first and the title last.
        page.info = {QString::fromUtf8("Matin <koti>sivu"), QString::fromUtf8("Matti \"Masa\" Meikäläinen"),
                     "Kuvaus & muuta", "koti, sivu", "fi"};
        page.colours = {"#FFFFFF", "#000000", "#0000FF", "#800080", "#FF0000"};
        page.heading = QString::fromUtf8("Tervetuloa Äänekoskelle");
        // The line break stays a line break within one paragraph, with no BR added, so the text
        // takes up two expected lines.
        page.paragraph = "Rivi 1 < 2\nRivi 2";
        compareLines(htmlPage(page, style()),
                     headOpening(Date)
                         + QStringList{
                             "<META HTTP-EQUIV=\"Content-Language\" CONTENT=\"fi\">",
                             QString::fromUtf8("<META NAME=\"AUTHOR\" CONTENT=\"Matti &quot;Masa&quot; Meikäläinen\">"),
                             "<META NAME=\"DESCRIPTION\" CONTENT=\"Kuvaus &amp; muuta\">",
                             "<META NAME=\"KEYWORDS\" CONTENT=\"koti, sivu\">", "<TITLE>Matin &lt;koti&gt;sivu</TITLE>",
                             "</HEAD>",
                             "<BODY BGCOLOR=\"#FFFFFF\" TEXT=\"#000000\" LINK=\"#0000FF\" VLINK=\"#800080\" "
                             "ALINK=\"#FF0000\">",
                             QString::fromUtf8("<H1>Tervetuloa Äänekoskelle</H1>"), "<P>Rivi 1 &lt; 2", "Rivi 2</P>",
                             "</BODY>", "</HTML>"});
    }

    // Empty fields leave their lines out; a page always has a title.
    void htmlPageWithNothing()
    {
        compareLines(htmlPage({}, style()),
                     headOpening(Date)
                         + QStringList{QString::fromUtf8("<TITLE>Nimetön sivu</TITLE>"), "</HEAD>", "<BODY>", "</BODY>",
                                       "</HTML>"});
        // With a single colour set, BODY carries that one attribute. The text searched for
        // includes the neighbouring line breaks, so it also shows that no empty heading comes
        // between BODY and the paragraph.
        HtmlPage onlyText;
        onlyText.colours.link = "#00FF00";
        onlyText.paragraph = "x";
        const QString text = htmlPage(onlyText, style());
        QVERIFY2(text.contains("\n<BODY LINK=\"#00FF00\">\n<P>x</P>\n</BODY>"), qPrintable(text));
    }

    void framesetInColumnsWithFramePages()
    {
        FramesetPage page;
        page.info = titled("Kehykset");
        page.info.language = "fi";
        // Each frame is name, page, size and scrolling. The second size is empty and becomes "*",
        // the remaining space, giving COLS="25%,*".
        page.frames = {{"valikko", "valikko.htm", "25%", "no"}, {"sisalto", "sisalto.htm", "", "auto"}};
        page.noFramesText = "Ei kehyksiä < 1998";
        compareLines(framesetPage(page, style()),
                     headOpening(Date, Frameset)
                         + QStringList{"<META HTTP-EQUIV=\"Content-Language\" CONTENT=\"fi\">",
                                       "<TITLE>Kehykset</TITLE>", "</HEAD>", "<FRAMESET COLS=\"25%,*\">",
                                       "<FRAME NAME=\"valikko\" SRC=\"valikko.htm\" SCROLLING=\"no\">",
                                       "<FRAME NAME=\"sisalto\" SRC=\"sisalto.htm\" SCROLLING=\"auto\">", "<NOFRAMES>",
                                       "<BODY>", QString::fromUtf8("<P>Ei kehyksiä &lt; 1998</P>"), "</BODY>",
                                       "</NOFRAMES>", "</FRAMESET>", "</HTML>"});
        // A frame's own page takes its language from the frameset but its title from the frame,
        // here "valikko.htm" and not "Kehykset".
        compareLines(framePage(page.frames.at(0), page.info, style()),
                     headOpening(Date)
                         + QStringList{"<META HTTP-EQUIV=\"Content-Language\" CONTENT=\"fi\">",
                                       "<TITLE>valikko.htm</TITLE>", "</HEAD>", "<BODY>",
                                       QString::fromUtf8("<H2>Tämä on kehyksen otsikon paikka</H2>"),
                                       QString::fromUtf8("Kirjoita tekstisi tähän"), "</BODY>", "</HTML>"});
    }

    // Rows; a frame without name or page has no such attribute; quotes in values.
    void framesetInRowsWithEmptyValues()
    {
        FramesetPage page;
        page.layout = FrameLayout::Rows;
        // The three sizes are joined in frame order into ROWS="100,*,10%", whichever unit each one
        // uses.
        page.frames = {{"", "", "100", "yes"}, {"a\"b", "x.htm?a=1&b=2", "*", "auto"}, {"c", "c.htm", "10%", "no"}};
        const QStringList lines = framesetPage(page, style()).split(u'\n');
        const qsizetype start = lines.indexOf("<FRAMESET ROWS=\"100,*,10%\">");
        // indexOf() gives -1 for a missing line, and this stops the test before positions are
        // counted from it.
        QVERIFY(start > 0);
        // Six lines follow: three frames, then NOFRAMES with an empty body, since no text was
        // given for it.
        QCOMPARE(lines.mid(start + 1, 6),
                 QStringList({"<FRAME SCROLLING=\"yes\">",
                              "<FRAME NAME=\"a&quot;b\" SRC=\"x.htm?a=1&amp;b=2\" SCROLLING=\"auto\">",
                              "<FRAME NAME=\"c\" SRC=\"c.htm\" SCROLLING=\"no\">", "<NOFRAMES>", "<BODY>", "</BODY>"}));
        // The first frame names no page to use as a title, so the general fallback title appears.
        QVERIFY(framePage(page.frames.at(0), page.info, style())
                    .contains(QString::fromUtf8("<TITLE>Nimetön sivu</TITLE>")));
    }

    void scrollingText()
    {
        // The closing tag is in lower case here, which shows that the escaping does not depend on
        // its spelling. The number 75 goes to both the page and the expected body.
        const QString page = scrollingTextPage({titled("Vieritys"), QString::fromUtf8("Hei \"sinä\" </script> ä"), 75},
                                               style());
        compareLines(page,
                     titledHead("Vieritys")
                         + scrollingTextBody(QString::fromUtf8("Hei \\\"sinä\\\" \\x3C/script> ä"), 75));
    }

    void formFields_data()
    {
        // Labels stand before text controls but after checkboxes and radio buttons, where they
        // also serve as the value. Buttons show the label as their value alone.
        QTest::addColumn<FormField>("field");
        QTest::addColumn<QString>("markup");
        QTest::newRow("text") << FormField{"Nimi:", "nimi", FieldKind::Text}
                              << "<P>Nimi: <INPUT TYPE=\"text\" NAME=\"nimi\"></P>";
        QTest::newRow("password") << FormField{"Salasana:", "ss", FieldKind::Password}
                                  << "<P>Salasana: <INPUT TYPE=\"password\" NAME=\"ss\"></P>";
        QTest::newRow("checkbox") << FormField{"Uutiskirje", "uk", FieldKind::Checkbox}
                                  << "<P><INPUT TYPE=\"checkbox\" NAME=\"uk\" VALUE=\"Uutiskirje\"> Uutiskirje</P>";
        QTest::newRow("radio") << FormField{"Kyllä", "vastaus", FieldKind::Radio}
                               << QString::fromUtf8(
                                      "<P><INPUT TYPE=\"radio\" NAME=\"vastaus\" VALUE=\"Kyllä\"> Kyllä</P>");
        // The generator adds two placeholder options of its own. The line breaks in the markup
        // matter, as formFields() splits on them.
        QTest::newRow("select") << FormField{"Kunta:", "kunta", FieldKind::Select}
                                << "<P>Kunta: <SELECT NAME=\"kunta\">\n<OPTION>Vaihtoehto 1</OPTION>\n"
                                   "<OPTION>Vaihtoehto 2</OPTION>\n</SELECT></P>";
        QTest::newRow("textarea") << FormField{"Viesti:", "viesti", FieldKind::Textarea}
                                  << "<P>Viesti:<BR>\n<TEXTAREA NAME=\"viesti\" ROWS=\"5\" COLS=\"40\"></TEXTAREA></P>";
        QTest::newRow("submit") << FormField{QString::fromUtf8("Lähetä"), "", FieldKind::Submit}
                                << QString::fromUtf8("<P><INPUT TYPE=\"submit\" VALUE=\"Lähetä\"></P>");
        QTest::newRow("reset") << FormField{"Tyhjennä", "r", FieldKind::Reset}
                               << "<P><INPUT TYPE=\"reset\" NAME=\"r\" VALUE=\"Tyhjennä\"></P>";
        // Without a label the space that would follow it is left out too.
        QTest::newRow("no label, no name") << FormField{"", "", FieldKind::Text} << "<P><INPUT TYPE=\"text\"></P>";
        // An empty label writes no VALUE attribute at all, not an empty one.
        QTest::newRow("no label on a choice")
            << FormField{"", "x", FieldKind::Checkbox} << "<P><INPUT TYPE=\"checkbox\" NAME=\"x\"></P>";
        // The BR and its line break belong to the label and disappear with it.
        QTest::newRow("no label on a text area") << FormField{"", "t", FieldKind::Textarea}
                                                 << "<P><TEXTAREA NAME=\"t\" ROWS=\"5\" COLS=\"40\"></TEXTAREA></P>";
        // The same label is escaped in two ways: its quotes become &quot; inside VALUE and stay as
        // they are in the text after the control.
        QTest::newRow("markup in label and name")
            << FormField{"a<b \"c\"", "n\"m", FieldKind::Radio}
            << "<P><INPUT TYPE=\"radio\" NAME=\"n&quot;m\" VALUE=\"a&lt;b &quot;c&quot;\"> a&lt;b \"c\"</P>";
    }

    // Each field between the form's tags, in the body of the page.
    void formFields()
    {
        QFETCH(FormField, field);
        QFETCH(QString, markup);
        const QString page = formPage({titled("Lomake"), "/cgi-bin/palaute", "post", {field}}, style());
        // The field's markup may span several lines, so it is split to fit the line-by-line
        // comparison.
        compareLines(page,
                     titledHead("Lomake") + QStringList{"<BODY>", "<FORM ACTION=\"/cgi-bin/palaute\" METHOD=\"post\">"}
                         + markup.split(u'\n') + QStringList{"</FORM>", "</BODY>", "</HTML>"});
    }

    // With no fields the form stays, empty; its address is written even when empty.
    void formWithoutFields()
    {
        compareLines(formPage({titled("Tyhjä"), "", "get", {}}, style()),
                     titledHead(QString::fromUtf8("Tyhjä"))
                         + QStringList{"<BODY>", "<FORM ACTION=\"\" METHOD=\"get\">", "</FORM>", "</BODY>", "</HTML>"});
    }

    void formFieldsInTheirOrder()
    {
        // Two identical fields surround a button with neither name nor label. All three must
        // appear in the given order, so fields may not be merged, sorted or dropped as duplicates.
        const QString page = formPage(
            {{},
             "a&b.cgi",
             "post",
             {{"Nimi", "n", FieldKind::Text}, {"", "", FieldKind::Submit}, {"Nimi", "n", FieldKind::Text}}},
            style());
        QVERIFY2(page.contains(
                     "<FORM ACTION=\"a&amp;b.cgi\" METHOD=\"post\">\n<P>Nimi <INPUT TYPE=\"text\" NAME=\"n\"></P>\n"
                     "<P><INPUT TYPE=\"submit\"></P>\n<P>Nimi <INPUT TYPE=\"text\" NAME=\"n\"></P>\n</FORM>"),
                 qPrintable(page));
    }

    // The generators run here, and each row stores the finished page. Changing a variable
    // afterwards, as is done with the frameset, does not affect rows already added.
    void pagesAreValidForTheirDoctype_data()
    {
        QTest::addColumn<QString>("page");
        QTest::newRow("HTML, everything") << htmlPage(
            {awkwardInfo(), {"#FFFFFF", "#000000", "#0000FF", "#800080", "#FF0000"}, Awkward, Awkward + "\n" + Awkward},
            style());
        QTest::newRow("HTML, nothing") << htmlPage({}, style());
        FramesetPage frames;
        frames.info = awkwardInfo();
        // Covers a frame with every value awkward, one with empty name, page and size, and an
        // ordinary one, so both quoting and left-out attributes reach the parser.
        frames.frames = {{Awkward, Awkward, "25%", "no"}, {"", "", "", "auto"}, {"c", "c.htm", "*", "yes"}};
        frames.noFramesText = Awkward;
        QTest::newRow("frameset") << framesetPage(frames, style());
        frames.layout = FrameLayout::Rows;
        frames.noFramesText.clear();
        QTest::newRow("frameset in rows, no text") << framesetPage(frames, style());
        QTest::newRow("frame page") << framePage(frames.frames.at(0), frames.info, style());
        // Adds a closing tag and a comment opening to the awkward text; unescaped, the tag would
        // end the script early and leave the rest as stray markup.
        QTest::newRow("scrolling text") << scrollingTextPage({awkwardInfo(), Awkward + " </SCRIPT> <!--", 10}, style());
        QList<FormField> fields;
        for (const FieldKind kind : {FieldKind::Text, FieldKind::Password, FieldKind::Checkbox, FieldKind::Radio,
                                     FieldKind::Select, FieldKind::Textarea, FieldKind::Submit, FieldKind::Reset}) {
            // Each of the eight kinds goes in twice, once filled and once empty, making sixteen
            // fields in one form.
            fields.append({Awkward, Awkward, kind});
            fields.append({"", "", kind});
        }
        QTest::newRow("form, every kind of field") << formPage({awkwardInfo(), Awkward, "post", fields}, style());
        QTest::newRow("form without fields") << formPage({{}, "", "get", {}}, style());
        TablePage table;
        table.info = awkwardInfo();
        table.rows = 50;
        table.columns = 20;
        table.headerRow = true;
        table.caption = Awkward;
        table.border = "1";
        table.cellPadding = "2";
        table.cellSpacing = "0";
        table.width = "100%";
        QTest::newRow("table 50 x 20") << tablePage(table, style());
        // A table with nothing set is one row of one cell, the same defaults that tableOfOneCell()
        // depends on.
        QTest::newRow("table 1 x 1") << tablePage({}, style());
    }

    void pagesAreValidForTheirDoctype()
    {
        QFETCH(QString, page);
        Validator validator;
        // A missing tool skips the row instead of failing it, so the other tests still give a
        // result on such a machine.
        if (!validator.available())
            QSKIP("needs onsgmls and the HTML 4.01 DTDs (opensp and w3c-sgml-lib, installed by tools/kelmiko.sh)");
        const QString errors = validator.errors(page);
        // The page is cut to its first 3000 characters, because the large table would otherwise
        // bury the parser's messages.
        QVERIFY2(errors.isEmpty(), qPrintable(errors + "\n" + page.left(3000)));
    }

    void tableOfOneCell()
    {
        // Rows, columns and the header setting are left at their defaults: one plain TD cell, and
        // no attribute for the values that were not given.
        TablePage page;
        page.info = titled("Taulukko");
        page.border = "1";
        compareLines(tablePage(page, style()),
                     titledHead("Taulukko")
                         + QStringList{"<BODY>", "<TABLE BORDER=\"1\">", "<TR>", "<TD></TD>", "</TR>", "</TABLE>",
                                       "</BODY>", "</HTML>"});
    }

    void tableWithEverything()
    {
        TablePage page;
        page.info = titled("Hinnat");
        // The header row is counted among the rows: two rows give one of TH cells and one of TD
        // cells, not a header plus two.
        page.rows = 2;
        page.columns = 3;
        page.headerRow = true;
        page.caption = QString::fromUtf8("Hinnat € & alv");
        // These sizes are strings, so "0" is a given value and is written, while an empty string
        // leaves the attribute out.
        page.border = "0";
        page.cellPadding = "4";
        page.cellSpacing = "2";
        page.width = "100%";
        compareLines(tablePage(page, style()),
                     titledHead("Hinnat")
                         + QStringList{"<BODY>",
                                       "<TABLE BORDER=\"0\" CELLPADDING=\"4\" CELLSPACING=\"2\" WIDTH=\"100%\">",
                                       QString::fromUtf8("<CAPTION>Hinnat € &amp; alv</CAPTION>"), "<TR>", "<TH></TH>",
                                       "<TH></TH>", "<TH></TH>", "</TR>", "<TR>", "<TD></TD>", "<TD></TD>", "<TD></TD>",
                                       "</TR>", "</TABLE>", "</BODY>", "</HTML>"});
    }

    // 50 rows of 20 cells, the first row of header cells.
    void largeTable()
    {
        TablePage page;
        page.rows = 50;
        page.columns = 20;
        page.headerRow = true;
        const QStringList lines = tablePage(page, style()).split(u'\n');
        const qsizetype start = lines.indexOf("<TABLE>");
        QVERIFY(start > 0);
        // A row takes 22 lines: its opening and closing tags and 20 cells. Fifty rows are 1100
        // lines, so the ending must begin exactly 1101 lines after the TABLE line; a row too many
        // or too few moves it.
        QCOMPARE(lines.mid(start + 1 + 50 * 22), QStringList({"</TABLE>", "</BODY>", "</HTML>"}));
        for (int row = 0; row < 50; ++row) {
            // Row 0 starts one line after TABLE and row 49 starts 1078 lines later, which keeps
            // each slice on one whole row.
            const QStringList rowLines = lines.mid(start + 1 + row * 22, 22);
            const QString cell = row == 0 ? "<TH></TH>" : "<TD></TD>";
            QCOMPARE(rowLines.first(), QString("<TR>"));
            QCOMPARE(rowLines.last(), QString("</TR>"));
            // With the two row tags checked above, 20 matching cells fill the 22 lines, so no
            // other line and no cell of the wrong kind can be among them.
            QCOMPARE(rowLines.count(cell), 20);
        }
    }
};

// The class with Q_OBJECT is declared in this source file, so its generated moc code has to be
// included here, after the class. Without it the program would not link.
KELMIKO_TEST_MAIN(tst_WizardPages)
#include "tst_wizardpages.moc"
