#include "support/EditorFormats.h"
#include "support/TestSupport.h"

#include "FakeDocumentHost.h"

#include "editor/ChildWin.h"
#include "editor/TagColouring.h"
#include "editor/stdmdi.h"
#include "core/Exceptions.h"
#include "platform/Modules.h"

#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBlock>

namespace {

QString describe(const QList<FormatCall> &calls)
{
    static const char *const names[] = {"text", "tag", "open tag"};
    QStringList parts;
    for (const FormatCall &call : calls)
        parts << QStringLiteral("%1 %2-%3").arg(QLatin1String(names[int(call.format)])).arg(call.from).arg(call.to);
    return parts.join(QStringLiteral(", "));
}

void giveTypingFormat(QPlainTextEdit *editor)
{
    QTextCursor cursor = editor->textCursor();
    cursor.select(QTextCursor::Document);
    cursor.mergeCharFormat(TestSupport::userFormat());
    cursor.clearSelection();
    cursor.movePosition(QTextCursor::End);
    cursor.setCharFormat(TestSupport::userFormat());
    editor->setTextCursor(cursor);
}

} // namespace

class tst_TagColouring : public TestSupport::TestCase
{
    Q_OBJECT

    FakeDocumentHost host;

private slots:
    void init()
    {
        TestCase::init();
        host.clear();
    }

    void scan_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("calls");
        QTest::addColumn<QString>("mask");

        QTest::newRow("two tags") << "ab<i>cd</i>" << "text 0-3, tag 2-5, text 5-8, tag 7-11" << "..GGG..GGGG";
        QTest::newRow("whole line tag") << "<P ALIGN=center>" << "tag 0-16" << "GGGGGGGGGGGGGGGG";
        QTest::newRow("lone >") << "a > b" << "text 0-3, open tag 2-5" << "..RRR";
        QTest::newRow("open at line start") << "<A HREF=" << "tag 0-8" << "GGGGGGGG";
        QTest::newRow("open after text") << "x <A HREF=" << "text 0-3, open tag 2-10" << "..RRRRRRRR";
        QTest::newRow("<<") << "<<" << "tag 0-2" << "GG";
        QTest::newRow("plain words") << "plain words" << "text 0-11" << "...........";
        QTest::newRow("> closes like <") << "a>b<c" << "text 0-2, tag 1-4, text 4-5" << ".GGG.";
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

    // The same lines inserted into an empty line of a window, as InsertText does.
    void formatsInWindow_data() { scan_data(); }

    void formatsInWindow()
    {
        QFETCH(QString, line);
        QFETCH(QString, mask);
        TmdiTxtIkkuna window;
        giveTypingFormat(window.RichEdit1);

        insertIntoDocument(&window, line);

        QCOMPARE(window.documentText(), line);
        QCOMPARE(TestSupport::formatMask(window.RichEdit1, 0), mask);
        QCOMPARE(window.RichEdit1->textCursor().position(), line.size());
        QVERIFY(!window.RichEdit1->textCursor().hasSelection());
        QVERIFY(window.RichEdit1->document()->isModified());
        QCOMPARE(host.panel(3), QString("Muokattu"));
    }

    void insertingMidLineRecoloursTheWholeLine()
    {
        TmdiTxtIkkuna window;
        window.setDocumentText("first\nab cd\nlast");
        giveTypingFormat(window.RichEdit1);
        QTextCursor cursor = window.RichEdit1->textCursor();
        cursor.setPosition(6 + 2);
        window.RichEdit1->setTextCursor(cursor);

        insertIntoDocument(&window, "<B></B>");

        QCOMPARE(window.documentText(), QString("first\nab<B></B> cd\nlast"));
        QCOMPARE(TestSupport::formatMask(window.RichEdit1, 1), QString("..GGGGGGG..."));
        QCOMPARE(TestSupport::formatMask(window.RichEdit1, 0), QString("BBBBB"));
        QCOMPARE(TestSupport::formatMask(window.RichEdit1, 2), QString("BBBB"));
        QCOMPARE(window.RichEdit1->textCursor().position(), 6 + 2 + 7);
    }

    void severalLinesColourOnlyTheLastLine()
    {
        TmdiTxtIkkuna window;
        giveTypingFormat(window.RichEdit1);

        insertIntoDocument(&window, "<HTML>\r\n<HEAD>\r\n<TITLE>");

        QCOMPARE(window.documentText(), QString("<HTML>\n<HEAD>\n<TITLE>"));
        QCOMPARE(TestSupport::formatMask(window.RichEdit1, 0), QString("BBBBBB"));
        QCOMPARE(TestSupport::formatMask(window.RichEdit1, 1), QString("BBBBBB"));
        QCOMPARE(TestSupport::formatMask(window.RichEdit1, 2), QString("GGGGGGG"));
        QCOMPARE(window.RichEdit1->textCursor().blockNumber(), 2);
    }

    void plainWindowInsertsWithoutColouring()
    {
        TfrmStdmdi window;
        giveTypingFormat(window.RichEdit1);

        insertIntoDocument(&window, "<B></B>");

        QCOMPARE(window.documentText(), QString("<B></B>"));
        QCOMPARE(TestSupport::formatMask(window.RichEdit1, 0), QString("BBBBBBB"));
        QVERIFY(window.RichEdit1->document()->isModified());
        QCOMPARE(host.panel(3), QString("Muokattu"));
    }

    void insertionReplacesTheSelectionAsOneUndoStep()
    {
        TmdiTxtIkkuna window;
        window.setDocumentText("hello world");
        QTextCursor selection = window.RichEdit1->textCursor();
        selection.setPosition(11);
        selection.setPosition(6, QTextCursor::KeepAnchor);
        window.RichEdit1->setTextCursor(selection);

        insertIntoDocument(&window, "<I>");

        QCOMPARE(window.documentText(), QString("hello <I>"));
        QCOMPARE(TestSupport::formatMask(window.RichEdit1, 0), QString("......GGG"));
        QCOMPARE(window.RichEdit1->textCursor().position(), 9);
        QVERIFY(!window.RichEdit1->textCursor().hasSelection());

        window.RichEdit1->undo();
        QCOMPARE(window.documentText(), QString("hello world"));
        QCOMPARE(TestSupport::formatMask(window.RichEdit1, 0), QString("..........."));
        QVERIFY(!window.RichEdit1->document()->isUndoAvailable());
    }

    void colouringKeepsTheUserSelection_data()
    {
        QTest::addColumn<int>("anchor");
        QTest::addColumn<int>("position");
        QTest::newRow("forward over two lines") << 2 << 9;
        QTest::newRow("backward inside the line") << 5 << 1;
        QTest::newRow("caret only") << 3 << 3;
    }

    void colouringKeepsTheUserSelection()
    {
        QFETCH(int, anchor);
        QFETCH(int, position);
        TmdiTxtIkkuna window;
        window.setDocumentText("<A>x y</A>\nsecond line");
        QTextCursor selection = window.RichEdit1->textCursor();
        selection.setPosition(anchor);
        selection.setPosition(position, QTextCursor::KeepAnchor);
        window.RichEdit1->setTextCursor(selection);

        window.ColorLine(0);

        QCOMPARE(TestSupport::formatMask(window.RichEdit1, 0), QString("GGG...GGGG"));
        QCOMPARE(window.RichEdit1->textCursor().anchor(), anchor);
        QCOMPARE(window.RichEdit1->textCursor().position(), position);
    }

    void emptyLineOrNoLineLeavesFormatsAlone()
    {
        TmdiTxtIkkuna window;
        window.setDocumentText("<A>\n\n<B>");
        window.ColorLine(4);
        window.ColorLine(-1);
        QVERIFY(!window.RichEdit1->document()->isUndoAvailable());
        QCOMPARE(TestSupport::formatMask(window.RichEdit1, 0), QString("..."));
    }

    // The editor is hidden behind the preview: nothing may land unseen.
    void hiddenEditorRefusesTheText()
    {
        QTemporaryDir noModules;
        Modules::setDirectory(noModules.path());
        TmdiTxtIkkuna window;
        window.SetCaption(noModules.filePath("sivu.htm"));
        window.setDocumentText("abc");
        window.PageControl1->setCurrentWidget(window.TabSheet2);

        QVERIFY_THROWS_EXCEPTION(Exception, insertIntoDocument(&window, "<B></B>"));
        QCOMPARE(window.documentText(), QString("abc"));
        QVERIFY(!window.RichEdit1->document()->isModified());
        Modules::setDirectory(QStringLiteral(KELMIKO_TEST_MODULE_DIR));
    }
};

KELMIKO_TEST_MAIN(tst_TagColouring)
#include "tst_tagcolouring.moc"
