/*
 * Drives real document windows of both kinds with typed keys, loads, closes and drops, and checks
 * the text, the editor state and what reaches the host. FakeDocumentHost takes the main window's
 * place: the windows write their status panels and ask for saves through it, and a test can decide
 * what a save does. Message boxes are answered from a script that is filled before the action that
 * opens them. Loads by pieces and deletions after a close need the event loop, so the tests run it
 * or send the pending events before they look.
 */
#include "support/DocumentFiles.h"
#include "support/TestSupport.h"

#include "FakeDocumentHost.h"

#include "editor/ChildWin.h"
#include "editor/TagColouring.h"
#include "editor/stdmdi.h"
#include "platform/Exceptions.h"
#include "platform/TRegistry.h"
#include "platform/TextFile.h"
#include "settings/SettingsKey.h"

#include <QClipboard>
#include <QDragEnterEvent>
#include <QMdiArea>
#include <QMimeData>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScrollBar>
#include <QTabWidget>

#include <memory>

Q_DECLARE_METATYPE(TextEncoding)

namespace {

// Every byte value, a line of 32 at a time, with the line break given.
QByteArray everyByteInLines(const QByteArray &lineBreak)
{
    // CR and LF are left out as values, so the given line break is the only one in the file. That
    // leaves 254 values and eight breaks, which is 270 bytes with CRLF.
    QByteArray bytes;
    for (int value = 0; value <= 0xFF; ++value) {
        if (value != '\r' && value != '\n')
            bytes.append(char(value));
        if (value % 32 == 31)
            bytes.append(lineBreak);
    }
    return bytes;
}

using TestSupport::SmallPieces;

// The caller owns the window. Tests that put a window in a QMdiArea create it with new instead,
// because the area's subwindow takes it over.
std::unique_ptr<TDocumentWindow> makeWindow(bool colouring)
{
    if (colouring)
        return std::make_unique<TmdiTxtIkkuna>();
    return std::make_unique<TfrmStdmdi>();
}

void type(TRichEdit *editor, const QString &text)
{
    QTest::keyClicks(editor->keyWidget(), text);
}

QAbstractScrollArea *scrollArea(TRichEdit *editor)
{
    return editor->findChild<QAbstractScrollArea *>();
}

// Whether a line too long for the window wraps on the screen: from the
// line's start, Down stays in it.
bool wrapsLongLines(TDocumentWindow *window)
{
    // The line is 300 characters, far too long for 200 pixels. The window has to be shown for the
    // lines to be laid out. Its size and text are replaced here, so check those before calling
    // this.
    window->resize(200, 200);
    window->show();
    window->setDocumentText(QString("word ").repeated(60) + "\nsecond");
    window->RichEdit1->setCaretPosition(0);
    QTest::keyClick(window->RichEdit1->keyWidget(), Qt::Key_Down);
    return window->RichEdit1->caretLine() == 0;
}

void writeFontSetting(const QString &face)
{
    TRegistry registry;
    registry.OpenKey(SettingsKey::Path, true);
    registry.WriteString(SettingsKey::Fontti, face);
    registry.CloseKey();
}

// A frame that takes dropped files, as the main window does.
class DropCatcher final : public QWidget
{
public:
    // Qt offers a drag to the widget under the pointer and then to its parents until one accepts
    // it. A widget without acceptDrops is passed over, so the count tells how many drags the
    // editor let through.
    DropCatcher() { setAcceptDrops(true); }
    int dragsSeen = 0;

protected:
    void dragEnterEvent(QDragEnterEvent *event) override
    {
        ++dragsSeen;
        event->acceptProposedAction();
    }
};

} // namespace

class tst_DocumentWindows : public TestSupport::TestCase
{
    Q_OBJECT

    FakeDocumentHost host;

private slots:
    // Qt Test calls this before each test function and each data row. It hides the init() of the
    // base class, so that one is called by hand. The host lives as long as the whole test object
    // and would otherwise carry panels and callbacks over.
    void init()
    {
        TestCase::init();
        host.clear();
    }

    void kindsDiffer_data()
    {
        QTest::addColumn<bool>("colouring");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<QSize>("designSize");
        QTest::addColumn<bool>("wraps");
        QTest::addColumn<int>("scrollBars");
        // The font and size columns are what a new window has before it is shown. The scroll bar
        // policies are stored as int to spare the enum a meta-type of its own.
        QTest::newRow("colouring") << true << "System" << 13 << QSize(510, 324) << false
                                   << int(Qt::ScrollBarAsNeeded);
        QTest::newRow("plain") << false << "MS Sans Serif" << 11 << QSize(490, 287) << true
                               << int(Qt::ScrollBarAlwaysOff);
    }

    void kindsDiffer()
    {
        QFETCH(bool, colouring);
        QFETCH(QString, family);
        QFETCH(int, pixelSize);
        QFETCH(QSize, designSize);
        QFETCH(bool, wraps);
        QFETCH(int, scrollBars);
        const auto window = makeWindow(colouring);

        QCOMPARE(window->isColouring(), colouring);
        QCOMPARE(window->RichEdit1->kind(), colouring ? TRichEdit::Kind::Colouring : TRichEdit::Kind::Plain);
        // Has to come before wrapsLongLines(), which resizes the window.
        QCOMPARE(window->size(), designSize);
        QCOMPARE(window->RichEdit1->editorFont().family(), family);
        QCOMPARE(window->RichEdit1->editorFont().pixelSize(), pixelSize);
        QCOMPARE(int(scrollArea(window->RichEdit1)->horizontalScrollBarPolicy()), scrollBars);
        QCOMPARE(int(scrollArea(window->RichEdit1)->verticalScrollBarPolicy()), scrollBars);
        QCOMPARE(wrapsLongLines(window.get()), wraps);

        auto *tabs = window->findChild<QTabWidget *>("PageControl1");
        QCOMPARE(tabs != nullptr, colouring);
        if (colouring) {
            QCOMPARE(tabs->count(), 2);
            QCOMPARE(tabs->tabText(0), QString("Kooditila"));
            QCOMPARE(tabs->tabText(1), QString("Esikatselu"));
            QCOMPARE(tabs->currentIndex(), 0);
            // The editor may sit deeper inside the first tab, so any ancestor will do; in the
            // plain window it must be a direct child.
            QVERIFY(tabs->widget(0)->isAncestorOf(window->RichEdit1));
        } else {
            QCOMPARE(window->RichEdit1->parentWidget(), window.get());
        }
    }

    void statusFollowsTheModifiedFlag_data()
    {
        QTest::addColumn<bool>("colouring");
        QTest::newRow("colouring") << true;
        QTest::newRow("plain") << false;
    }

    void statusFollowsTheModifiedFlag()
    {
        QFETCH(bool, colouring);
        const auto window = makeWindow(colouring);
        // Making the window is enough to fill both panels; nothing has been shown or loaded yet.
        QCOMPARE(host.panel(3), QString("Ei Muokattu"));
        QCOMPARE(host.panel(1), QString("Rivi 1"));

        type(window->RichEdit1, "a");
        QCOMPARE(host.panel(3), QString("Muokattu"));

        // Loading a file is no edit.
        window->setDocumentText("one\ntwo");
        // The typed "a" had set the flag and an undo step. Loading must clear both, or Undo could
        // bring back the text from before the load.
        QCOMPARE(host.panel(3), QString("Ei Muokattu"));
        QVERIFY(!window->RichEdit1->isModified());
        QVERIFY(!window->RichEdit1->isUndoAvailable());
    }

    void lineIndicatorCountsBlocksAndWaitsForAChange()
    {
        TfrmStdmdi window;
        window.resize(120, 200);
        window.show();
        window.setDocumentText(QString("word ").repeated(60) + "\nsecond\nthird");
        // The first line wraps on the screen: Down from its start stays in it.
        QTest::keyClick(window.RichEdit1->keyWidget(), Qt::Key_Down);
        QCOMPARE(window.RichEdit1->caretLine(), 0);

        // The caret is now in the third line, but the panel keeps its old text until the "x"
        // changes the document.
        window.RichEdit1->setCaretPosition(window.RichEdit1->length());
        QCOMPARE(host.panel(1), QString("Rivi 1")); // moving the caret alone writes nothing
        type(window.RichEdit1, "x");
        QCOMPARE(host.panel(1), QString("Rivi 3"));

        // A line wrapped on screen counts once.
        window.RichEdit1->setCaretPosition(0);
        window.RichEdit1->setCaretPosition(window.RichEdit1->lineLength(0));
        type(window.RichEdit1, "y");
        QCOMPARE(host.panel(1), QString("Rivi 1"));
        QTest::keyClick(window.RichEdit1->keyWidget(), Qt::Key_Down);
        type(window.RichEdit1, "z");
        QCOMPARE(host.panel(1), QString("Rivi 2"));
    }

    // Loading shows the vertical scroll bar early (bench/bench_open.cpp); the
    // bar still comes and goes with the text.
    void scrollBarFollowsTheLoadedText()
    {
        TmdiTxtIkkuna window;
        window.show();
        QScrollBar *bar = scrollArea(window.RichEdit1)->verticalScrollBar();

        // The text is 500 lines and a final break. The maximum leaves out the lines that fit in
        // the window, hence a limit of 400 and not 500.
        window.setDocumentText(QString("<P>rivi</P>\n").repeated(500));
        QCOMPARE(scrollArea(window.RichEdit1)->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        QVERIFY(bar->isVisible());
        QVERIFY(bar->maximum() > 400); // a step a line, the whole text

        // The same window is used again, so a bar left on from the long text would show here.
        window.setDocumentText("<P>lyhyt</P>");
        QCOMPARE(scrollArea(window.RichEdit1)->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        QVERIFY(!bar->isVisible());
    }

    void editorFaceComesFromTheSettings_data()
    {
        QTest::addColumn<bool>("colouring");
        QTest::addColumn<bool>("store");
        QTest::addColumn<QString>("face");
        QTest::addColumn<QString>("expectedFamily");
        // With no stored face, or an empty one, a window keeps the family of its own kind:
        // "System" for the colouring one and "MS Sans Serif" for the plain one, as in kindsDiffer.
        QTest::newRow("no key") << true << false << "" << "System";
        QTest::newRow("empty value") << false << true << "" << "MS Sans Serif";
        QTest::newRow("face") << true << true << "DejaVu Sans Mono" << "DejaVu Sans Mono";
        QTest::newRow("face the system lacks") << false << true << "Ei Tällaista Fonttia" << "Ei Tällaista Fonttia";
    }

    void editorFaceComesFromTheSettings()
    {
        QFETCH(bool, colouring);
        QFETCH(bool, store);
        QFETCH(QString, face);
        QFETCH(QString, expectedFamily);
        if (store)
            writeFontSetting(face);
        const auto window = makeWindow(colouring);
        // Taken before the window is shown and compared after, so that a stored face is seen to
        // change the family and leave the size alone.
        const int pixelSize = window->RichEdit1->editorFont().pixelSize();

        window->show();

        // QFont::family() gives the name asked for even when no such font is installed, so the
        // missing face is expected back unchanged. QFontInfo tells which font is really used.
        const QFont font = window->RichEdit1->editorFont();
        QCOMPARE(font.family(), expectedFamily);
        QCOMPARE(font.pixelSize(), pixelSize);
        QCOMPARE(font.weight(), QFont::Normal);
        // The system substitutes a face it has.
        QVERIFY(!QFontInfo(font).family().isEmpty());
    }

    void closePrompt_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("staysOpen");
        QTest::addColumn<int>("saves");
        QTest::newRow("Cancel keeps it") << int(QMessageBox::Cancel) << true << 0;
        QTest::newRow("No closes without saving") << int(QMessageBox::No) << false << 0;
        // Yes saves but does not close: the window stays, unmodified, and a second close goes
        // through without a question.
        QTest::newRow("Yes saves and keeps it") << int(QMessageBox::Yes) << true << 1;
    }

    void closePrompt()
    {
        QFETCH(int, answer);
        QFETCH(bool, staysOpen);
        QFETCH(int, saves);
        QMdiArea area;
        // Both pointers turn null when their objects are deleted, which is how the test sees
        // whether the window closed. The subwindow owns the document window, so nothing is deleted
        // here.
        QPointer<TDocumentWindow> window = new TmdiTxtIkkuna;
        QPointer<QMdiSubWindow> sub = area.addSubWindow(window);
        sub->show();
        window->SetCaption("/tmp/sivu.htm");
        type(window->RichEdit1, "<P>");
        // The fake save clears the modified flag. Without that the second close after Yes would
        // ask again.
        host.onSave = [](TDocumentWindow *w) { w->RichEdit1->setModified(false); };
        script().expectMessage("Vahvista", QMessageBox::StandardButton(answer));

        sub->close();
        // Closing deletes the windows later, from the event loop, which is not running here.
        // Sending the pending deletions makes the QPointers tell the outcome.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QCOMPARE(script().messages.size(), 1);
        QCOMPARE(script().messages[0].text, QString("Tiedosto on muuttunut,\r\n Tallennetaanko muutokset?"));
        QCOMPARE(script().messages[0].icon, QMessageBox::Question);
        QCOMPARE(script().messages[0].buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        QCOMPARE(!window.isNull(), staysOpen);
        QCOMPARE(!sub.isNull(), staysOpen);
        QCOMPARE(host.saved.size(), saves);
        // The host reports one open window, so a close that goes through counts as the last one,
        // and a refused close must not be reported.
        QCOMPARE(host.lastClosingCalls, staysOpen ? 0 : 1);
        if (!staysOpen)
            return;
        // Only Cancel and Yes get here. After Cancel the text is still modified; after Yes the
        // fake save has cleared the flag.
        QCOMPARE(window->RichEdit1->isModified(), saves == 0);
        QCOMPARE(window->documentText(), QString("<P>"));
        if (saves) {
            // Saved: closing again asks nothing.
            sub->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(window.isNull());
        }
    }

    void failedSaveKeepsTheWindowOpen()
    {
        QMdiArea area;
        QPointer<TDocumentWindow> window = new TfrmStdmdi;
        QMdiSubWindow *sub = area.addSubWindow(window);
        sub->show();
        type(window->RichEdit1, "tekstia");
        // The exception is thrown inside the close. It must be caught there and shown as a second
        // message, with the window and its unsaved text kept.
        host.onSave = [](TDocumentWindow *) { throw EFileError("Tiedostoon /x/sivu.htm ei voi kirjoittaa."); };
        script().expectMessage("Vahvista", QMessageBox::Yes);
        script().expectMessage(TApplication::Title());

        // close() returns false when the window refuses, so the caller can tell that it is still
        // open.
        QVERIFY(!sub->close());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QVERIFY(!window.isNull());
        QCOMPARE(script().messages[1].text, QString("Tiedostoon /x/sivu.htm ei voi kirjoittaa."));
        QVERIFY(window->RichEdit1->isModified());
    }

    void lastWindowResetsTheFrame_data()
    {
        QTest::addColumn<int>("windowCount");
        QTest::addColumn<int>("lastClosingCalls");
        QTest::newRow("only window") << 1 << 1;
        QTest::newRow("one of two") << 2 << 0;
    }

    void lastWindowResetsTheFrame()
    {
        QFETCH(int, windowCount);
        QFETCH(int, lastClosingCalls);
        // The closing window is still part of the count when the host is asked, so 1 means that no
        // other is left and 2 that one remains.
        host.windowCount = windowCount;
        QMdiArea area;
        QPointer<TDocumentWindow> window = new TfrmStdmdi;
        area.addSubWindow(window)->show();
        QCOMPARE(host.panel(3), QString("Ei Muokattu"));

        window->subWindow()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QVERIFY(window.isNull());
        QCOMPARE(host.lastClosingCalls, lastClosingCalls);
        // Both panels are emptied in either case; only the call to LastDocumentClosing depends on
        // the count.
        QCOMPARE(host.panel(1), QString());
        QCOMPARE(host.panel(3), QString());
        QVERIFY(script().messages.isEmpty());
    }

    void copyAndPasteKeepEveryCharacter()
    {
        // Holds a no-break space, a tab, the euro sign and U+0081, characters that are easily
        // changed or dropped on the way through a clipboard.
        const QString text = QStringLiteral("a\u00A0b\tc\n<B>\u20AC\u0081</B>\n");
        TmdiTxtIkkuna from;
        from.setDocumentText(text);
        from.RichEdit1->setCaretPosition(from.RichEdit1->length());
        insertIntoDocument(&from, "<I>");
        from.RichEdit1->selectAll();
        from.RichEdit1->copy();
        // Plain text must be the only format offered, so that no other program receives the
        // editor's fonts or colours.
        QCOMPARE(QGuiApplication::clipboard()->mimeData()->formats(), QStringList{"text/plain"});

        TfrmStdmdi to;
        to.RichEdit1->paste();
        QCOMPARE(to.documentText(), text + "<I>");
    }

    void shiftEnterIsAnOrdinaryLineBreak()
    {
        TfrmStdmdi window;
        window.setDocumentText("ab");
        window.RichEdit1->setCaretPosition(0);
        QTest::keyClick(window.RichEdit1->keyWidget(), Qt::Key_Right);
        // Qt's text editors normally answer Shift+Enter with a line separator inside the same
        // block. Here the line count must grow to 2 and the text must hold an ordinary "\n".
        QTest::keyClick(window.RichEdit1->keyWidget(), Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(window.documentText(), QString("a\nb"));
        QCOMPARE(window.RichEdit1->lineCount(), 2);
    }

    // Dropped files go to the frame (which opens them); dropped text goes in.
    void droppedFilesPassThroughTheEditor()
    {
        DropCatcher frame;
        auto *window = new TmdiTxtIkkuna(&frame);
        frame.show();
        // The event is sent to the widget that really lies at the middle of the editor, as in a
        // real drag. The frame is shown first so that the children have their places.
        QWidget *viewport = window->RichEdit1->childAt(window->RichEdit1->rect().center());
        QVERIFY(viewport);

        QMimeData file;
        file.setUrls({QUrl::fromLocalFile("/tmp/sivu.htm")});
        // The drag carries text beside its address. An editor that looked at the text alone would
        // take the drag and insert the file's address.
        file.setText("file:///tmp/sivu.htm");
        QDragEnterEvent enterWithFile(QPoint(5, 5), Qt::CopyAction, &file, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &enterWithFile);
        QCOMPARE(frame.dragsSeen, 1);

        QMimeData text;
        text.setText("<B>");
        QDragEnterEvent enterWithText(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &enterWithText);
        QVERIFY(enterWithText.isAccepted());
        // Still 1: the editor accepted the text itself, so the frame was not asked.
        QCOMPARE(frame.dragsSeen, 1);
    }

    // A page goes in piece by piece, each decoded as it goes in. Cut after a
    // few bytes at a time, it must still be the file byte for byte, and the
    // load is no edit.
    void pageLoadedInPiecesIsTheFile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<TextEncoding>("encoding");
        QTest::newRow("every byte, CRLF") << everyByteInLines("\r\n") << TextEncoding::Windows1252;
        QTest::newRow("every byte, LF") << everyByteInLines("\n") << TextEncoding::Windows1252;
        QTest::newRow("every byte, CR") << everyByteInLines("\r") << TextEncoding::Windows1252;
        // The three mark bytes are repeated with the rest, so 19 of the 20 stand inside the page.
        // The first is the file's mark; the others are text and must come back in their places.
        QTest::newRow("UTF-8 with its mark, CRLF")
            << QByteArray("\xEF\xBB\xBF<P>\xC3\xA4\xC3\xB6\r\n\xE2\x9C\x93\xF0\x9F\x98\x80 \xE2\x82\xAC</P>\r\n")
                   .repeated(20)
            << TextEncoding::Utf8WithBom;
        // The long line is 800 bytes of two-byte letters, many times the piece size, so the load
        // also has to get through a line that spans pieces.
        QTest::newRow("UTF-8, a long line among short ones")
            << (QByteArray("<P>p\xC3\xA4iv\xC3\xA4\n").repeated(30) + QByteArray("\xC3\xA4").repeated(400) + "\n")
            << TextEncoding::Utf8;
    }

    void pageLoadedInPiecesIsTheFile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(TextEncoding, encoding);
        const SmallPieces pieces(7);
        TmdiTxtIkkuna window;
        window.show();

        // loadPage() returns with the encoding set and the load still going on. The rest of the
        // text arrives while QTRY_VERIFY runs the event loop.
        window.loadPage(inspectTextFile(bytes));
        QCOMPARE(window.encoding, encoding);
        QVERIFY(window.isLoading());
        QTRY_VERIFY(!window.isLoading());

        // Encoding the text with the line break and encoding the window found must give back the
        // same bytes, which checks the pieces and the detected format together.
        QCOMPARE(encodeTextFile(window.documentText(), window.lineBreak, window.encoding), bytes);
        QVERIFY(!window.RichEdit1->isModified());
        QVERIFY(!window.RichEdit1->isUndoAvailable());
        QCOMPARE(host.panel(3), QString("Ei Muokattu"));
        QCOMPARE(host.panel(1), QString("Rivi 1"));
        // Undo works again once the page is in.
        type(window.RichEdit1, "x");
        QVERIFY(window.RichEdit1->isUndoAvailable());
    }

    // Keys pressed while the page goes in are kept; anything that needs the
    // whole text has it.
    void editsDuringTheLoadAreKept()
    {
        const QByteArray bytes = QByteArray("<P>rivi</P>\r\n").repeated(200);
        const SmallPieces pieces(64);
        TfrmStdmdi window;
        window.show();
        window.loadPage(inspectTextFile(bytes));
        QVERIFY(window.isLoading());

        type(window.RichEdit1, "x");
        QCOMPARE(host.panel(3), QString("Muokattu"));
        // The caret goes to the end of what has arrived so far. The page is still loading on the
        // next line, which proves that both keys came in the middle of the load.
        QTest::keyClick(window.RichEdit1->keyWidget(), Qt::Key_End, Qt::ControlModifier);
        QVERIFY(window.isLoading());
        QTRY_VERIFY(!window.isLoading());

        QVERIFY(window.RichEdit1->isModified());
        QCOMPARE(host.panel(3), QString("Muokattu"));
        // The caret went to the end of what was in; it stays at the end.
        QCOMPARE(host.panel(1), QString("Rivi 201"));
        QCOMPARE(encodeTextFile(window.documentText(), window.lineBreak, window.encoding), "x" + bytes);
    }

    void wholeTextIsThereBeforeTheLoadEnds()
    {
        const QByteArray bytes = QByteArray("<P>rivi</P>\n").repeated(100);
        const SmallPieces pieces(16);
        TfrmStdmdi window;
        window.loadPage(inspectTextFile(bytes));
        QVERIFY(window.isLoading());

        // Asking for the text finishes the load at once. No event loop runs between the two checks
        // of isLoading(), so the call itself must bring in the rest.
        QCOMPARE(window.documentText().toLatin1(), bytes);
        QVERIFY(!window.isLoading());
        QVERIFY(!window.RichEdit1->isModified());
        QVERIFY(!window.RichEdit1->isUndoAvailable());
        type(window.RichEdit1, "x");
        QVERIFY(window.RichEdit1->isUndoAvailable());
    }

    // A window closed while its page goes in takes the rest of the load with it.
    void closingDuringTheLoadEndsIt()
    {
        const SmallPieces pieces(16);
        std::unique_ptr<TDocumentWindow> window = makeWindow(true);
        window->show();
        window->loadPage(inspectTextFile(QByteArray("<P>rivi</P>\n").repeated(500)));
        QVERIFY(window->isLoading());
        const int firstPiece = window->RichEdit1->length();
        // Waits until a further piece has come in, so that the window is destroyed in the middle
        // of a running load and not before it has got going.
        QTRY_VERIFY(window->RichEdit1->length() > firstPiece);
        QVERIFY(window->isLoading());
        window.reset();

        // The event loop goes on, and no piece of the closed window's page
        // turns up anywhere: a page loaded next holds its own text only.
        std::unique_ptr<TDocumentWindow> next = makeWindow(true);
        // The small piece size still applies, so this page also needs many turns of the event
        // loop, in which a leftover piece of the first page would have time to appear.
        next->show();
        const QByteArray own = QByteArray("<P>toinen</P>\n").repeated(300);
        next->loadPage(inspectTextFile(own));
        QTRY_VERIFY(!next->isLoading());
        QCOMPARE(next->documentText().toLatin1(), own);
    }

    // The editor keeps every character: NUL, control characters, the
    // no-break space and the five bytes Windows-1252 leaves undefined.
    void everyByteValueSurvivesTheEditor()
    {
        // A byte's index equals its value here, which is why index 0x0D is the CR further down.
        // This goes through setDocumentText(), not through the loading by pieces, and the editor
        // turns that lone CR into its own break.
        QByteArray bytes;
        for (int value = 0; value <= 0xFF; ++value)
            bytes.append(char(value));
        const TextFileContents contents = decodeTextFile(bytes);
        QVERIFY(contents.text.contains(QChar(0xA0)));
        QVERIFY(contents.text.contains(QChar(0)));

        TmdiTxtIkkuna window;
        window.setDocumentText(contents.text);

        QCOMPARE(window.documentText(), contents.text);
        QByteArray expected = bytes;
        expected[0x0D] = '\n'; // the editor's line break
        QCOMPARE(encodeTextFile(window.documentText(), contents.lineBreak, contents.encoding), expected);
    }
};

KELMIKO_TEST_MAIN(tst_DocumentWindows)
#include "tst_documentwindows.moc"
