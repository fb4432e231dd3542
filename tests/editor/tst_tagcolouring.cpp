/*
 * Checks tag colouring at two levels: the list of format calls scanLine makes for one line, and
 * the formats the editor holds after insertIntoDocument or ColorLine has run. One table of lines
 * serves both, giving the expected calls and the expected mask. The window tests usually set a
 * typing format first, so that text the colouring leaves alone shows up in the mask. The fake host
 * is shared by all tests and records the status panels.
 */
#include "support/EditorFormats.h"
#include "support/TestSupport.h"

#include "FakeDocumentHost.h"

#include "core/Exceptions.h"
#include "editor/ChildWin.h"
#include "editor/TagColouring.h"
#include "editor/stdmdi.h"
#include "platform/Modules.h"

#include <QTabWidget>
#include <QTemporaryDir>

namespace {

// Turns the calls into one string, such as "text 0-3, tag 2-5", so a failed comparison shows the
// whole list. The format's number indexes the names, so their order must follow the enumeration.
// The end of a range is exclusive: eleven plain characters give 0-11.
QString describe(const QList<FormatCall> &calls)
{
    static const char *const names[] = {"text", "tag", "open tag"};
    QStringList parts;
    for (const FormatCall &call : calls)
        parts << QStringLiteral("%1 %2-%3").arg(QLatin1String(names[int(call.format)])).arg(call.from).arg(call.to);
    return parts.join(QStringLiteral(", "));
}

using TestSupport::formatMask;
using TestSupport::giveTypingFormat;

} // namespace

class tst_TagColouring : public TestSupport::TestCase
{
    Q_OBJECT

    FakeDocumentHost host;

private slots:
    // The host outlives each test, so it is cleared here to keep a panel text set by one test from
    // satisfying the next.
    void init()
    {
        TestCase::init();
        host.clear();
    }

    void scan_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("calls");
        // One letter per character: G for a tag, R for an open tag, a dot for plain text.
        QTest::addColumn<QString>("mask");

        // Ranges may overlap by one character and the later call wins: text 0-3 covers the "<" at
        // 2, then tag 2-5 takes it over, which gives "..GGG".
        QTest::newRow("two tags") << "ab<i>cd</i>"
                                  << "text 0-3, tag 2-5, text 5-8, tag 7-11"
                                  << "..GGG..GGGG";
        QTest::newRow("whole line tag") << "<P ALIGN=center>"
                                        << "tag 0-16"
                                        << "GGGGGGGGGGGGGGGG";
        // A ">" with no tag before it starts an open tag that runs to the end of the line.
        QTest::newRow("lone >") << "a > b"
                                << "text 0-3, open tag 2-5"
                                << "..RRR";
        // An unclosed tag that starts the line counts as a tag; the next row has the same text
        // after "x " and gets the open tag format instead.
        QTest::newRow("open at line start") << "<A HREF="
                                            << "tag 0-8"
                                            << "GGGGGGGG";
        QTest::newRow("open after text") << "x <A HREF="
                                         << "text 0-3, open tag 2-10"
                                         << "..RRRRRRRR";
        QTest::newRow("<<") << "<<"
                            << "tag 0-2"
                            << "GG";
        QTest::newRow("plain words") << "plain words"
                                     << "text 0-11"
                                     << "...........";
        // The ">" at 1 starts a range that the "<" at 3 ends, both included, so only "a" and "c"
        // stay plain.
        QTest::newRow("> closes like <") << "a>b<c"
                                         << "text 0-2, tag 1-4, text 4-5"
                                         << ".GGG.";
        // The line is 403 characters: "x ", the "<" and 400 letters, so the mask has 401 R after
        // two dots.
        const QString longTail(400, QLatin1Char('A'));
        QTest::newRow("long line") << ("x <" + longTail) << "text 0-3, open tag 2-403" << (".." + QString(401, 'R'));
    }

    void scan()
    {
        QFETCH(QString, line);
        QFETCH(QString, calls);
        QCOMPARE(describe(scanLine(line)), calls);
    }

    void scanOfAnEmptyLineFormatsNothing() { QVERIFY(scanLine(u"").isEmpty()); }

    // The same lines inserted into an empty line of a window, as InsertText
    // does, typed in either tag format: every character the colouring missed
    // would keep it, and one of the two differs from what it should have.
    void formatsInWindow_data() { scan_data(); }

    void formatsInWindow()
    {
        QFETCH(QString, line);
        QFETCH(QString, mask);
        for (const TagFormat typing : {TagFormat::Tag, TagFormat::OpenTag}) {
            // Cleared on every pass, or the panel text from the first format would satisfy the
            // check in the second.
            host.clear();
            TmdiTxtIkkuna window;
            giveTypingFormat(window.RichEdit1, typing);

            insertIntoDocument(&window, line);

            QCOMPARE(window.documentText(), line);
            QCOMPARE(formatMask(window.RichEdit1, 0), mask);
            // Colouring must leave the caret just after the inserted text, with nothing selected.
            QCOMPARE(window.RichEdit1->caretPosition(), line.size());
            QVERIFY(!window.RichEdit1->hasSelection());
            QVERIFY(window.RichEdit1->isModified());
            QCOMPARE(host.panel(3), QString("Muokattu"));
        }
    }

    void insertingMidLineRecoloursTheWholeLine()
    {
        TmdiTxtIkkuna window;
        window.setDocumentText("first\nab cd\nlast");
        giveTypingFormat(window.RichEdit1, TagFormat::OpenTag);
        // The second line starts at 6, after "first" and its newline, so this puts the caret
        // between "ab" and " cd".
        window.RichEdit1->setCaretPosition(6 + 2);

        insertIntoDocument(&window, "<B></B>");

        QCOMPARE(window.documentText(), QString("first\nab<B></B> cd\nlast"));
        // The dots prove that "ab" and " cd", which were not inserted, were coloured again as
        // well; the neighbouring lines below still hold the open tag format.
        QCOMPARE(formatMask(window.RichEdit1, 1), QString("..GGGGGGG..."));
        QCOMPARE(formatMask(window.RichEdit1, 0), QString("RRRRR"));
        QCOMPARE(formatMask(window.RichEdit1, 2), QString("RRRR"));
        QCOMPARE(window.RichEdit1->caretPosition(), 6 + 2 + 7);
    }

    void severalLinesColourOnlyTheLastLine()
    {
        TmdiTxtIkkuna window;
        giveTypingFormat(window.RichEdit1, TagFormat::OpenTag);

        // The carriage returns are dropped on insertion. The first two lines keep the typing
        // format although they are whole tags, and only the line where the caret ends is scanned.
        insertIntoDocument(&window, "<HTML>\r\n<HEAD>\r\n<TITLE>");

        QCOMPARE(window.documentText(), QString("<HTML>\n<HEAD>\n<TITLE>"));
        QCOMPARE(formatMask(window.RichEdit1, 0), QString("RRRRRR"));
        QCOMPARE(formatMask(window.RichEdit1, 1), QString("RRRRRR"));
        QCOMPARE(formatMask(window.RichEdit1, 2), QString("GGGGGGG"));
        QCOMPARE(window.RichEdit1->caretLine(), 2);
    }

    // The plain window keeps no formats at all: the text stays plain.
    void plainWindowInsertsWithoutColouring()
    {
        TfrmStdmdi window;
        giveTypingFormat(window.RichEdit1, TagFormat::OpenTag);

        insertIntoDocument(&window, "<B></B>");

        QCOMPARE(window.documentText(), QString("<B></B>"));
        QCOMPARE(formatMask(window.RichEdit1, 0), QString("......."));
        QVERIFY(window.RichEdit1->isModified());
        QCOMPARE(host.panel(3), QString("Muokattu"));
    }

    void insertionReplacesTheSelectionAsOneUndoStep()
    {
        TmdiTxtIkkuna window;
        window.setDocumentText("hello world");
        // Selects "world" backwards, from 11 to 6, so the caret stands at the start of the
        // selection when the text goes in.
        window.RichEdit1->select(11, 6);

        insertIntoDocument(&window, "<I>");

        QCOMPARE(window.documentText(), QString("hello <I>"));
        QCOMPARE(formatMask(window.RichEdit1, 0), QString("......GGG"));
        QCOMPARE(window.RichEdit1->caretPosition(), 9);
        QVERIFY(!window.RichEdit1->hasSelection());

        // A single undo has to take back the replacement and its colouring together, leaving
        // nothing more to undo.
        window.RichEdit1->undo();
        QCOMPARE(window.documentText(), QString("hello world"));
        QCOMPARE(formatMask(window.RichEdit1, 0), QString("..........."));
        QVERIFY(!window.RichEdit1->isUndoAvailable());
    }

    void colouringKeepsTheUserSelection_data()
    {
        QTest::addColumn<int>("anchor");
        QTest::addColumn<int>("position");
        QTest::newRow("forward over two lines") << 2 << 9;
        QTest::newRow("backward inside the line") << 5 << 1;
        QTest::newRow("caret only") << 3 << 3;
    }

    // Start and end are compared as minimum and maximum because they carry no direction; the caret
    // check tells a backward selection from a forward one. For 5 to 1 the start is 1, the end is 5
    // and the caret must still be at 1.
    void colouringKeepsTheUserSelection()
    {
        QFETCH(int, anchor);
        QFETCH(int, position);
        TmdiTxtIkkuna window;
        window.setDocumentText("<A>x y</A>\nsecond line");
        window.RichEdit1->select(anchor, position);

        window.ColorLine(0);

        QCOMPARE(formatMask(window.RichEdit1, 0), QString("GGG...GGGG"));
        QCOMPARE(window.RichEdit1->selectionStart(), std::min(anchor, position));
        QCOMPARE(window.RichEdit1->selectionEnd(), std::max(anchor, position));
        QCOMPARE(window.RichEdit1->caretPosition(), position);
    }

    void emptyLineOrNoLineLeavesFormatsAlone()
    {
        TmdiTxtIkkuna window;
        window.setDocumentText("<A>\n\n<B>");
        window.ColorLine(4);
        window.ColorLine(-1);
        // No undo step may appear, since even a change of format alone would leave one.
        QVERIFY(!window.RichEdit1->isUndoAvailable());
        QCOMPARE(formatMask(window.RichEdit1, 0), QString("..."));
    }

    // The editor is hidden behind the preview: nothing may land unseen.
    void hiddenEditorRefusesTheText()
    {
        // An empty module directory keeps the preview from loading a browser, so the test does not
        // depend on which modules are installed.
        QTemporaryDir noModules;
        Modules::setDirectory(noModules.path());
        TmdiTxtIkkuna window;
        window.SetCaption(noModules.filePath("sivu.htm"));
        window.setDocumentText("abc");
        window.PageControl1->setCurrentWidget(window.TabSheet2);

        // The refusal must come before any change: the text and the modified flag are both checked
        // afterwards.
        QVERIFY_THROWS_EXCEPTION(Exception, insertIntoDocument(&window, "<B></B>"));
        QCOMPARE(window.documentText(), QString("abc"));
        QVERIFY(!window.RichEdit1->isModified());
        // The directory is set for the whole process, so it is put back for whatever runs next.
        Modules::setDirectory(QStringLiteral(KELMIKO_TEST_MODULE_DIR));
    }
};

KELMIKO_TEST_MAIN(tst_TagColouring)
#include "tst_tagcolouring.moc"
