/*
 * Drives a real main window through opening, editing, saving, closing and printing pages, and
 * checks the outcome in the editor, the window's state and the bytes on disk. init() gives each
 * test a new main window and an empty temporary folder; a test puts a page there with page(),
 * opens it with open() and changes it with typeInto(). Answers to dialogs have to be scripted, or
 * a handler set, before the command that raises them. The colouring setting reaches the window
 * through the registry, and printed output is read back by taking the PDF apart.
 */
#include "support/DocumentFiles.h"
#include "support/EditorFormats.h"
#include "support/TestSupport.h"

#include "app/Main.h"
#include "editor/TDocumentWindow.h"
#include "platform/TRegistry.h"
#include "settings/SettingsKey.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPrinter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>

#include <algorithm>
#include <memory>

namespace {

using TestSupport::readBytes;
using TestSupport::writeBytes;
using TestSupport::ShownMessage;

// Writes the setting that OpenFile() reads, so it has to run before the open it is meant for.
// QVERIFY in a plain function returns from that function alone: if the key cannot be opened the
// failure is recorded, but the calling test goes on.
void setColouringSetting(bool colouring)
{
    TRegistry registry;
    QVERIFY(registry.OpenKey(SettingsKey::Path, true));
    registry.WriteBool(SettingsKey::Msie, colouring);
    registry.CloseKey();
}

// Tests use this as a sign that the run has ended: the key is absent after a plain open and after
// a refused exit, and present once the main window has closed. A test that calls
// setColouringSetting() makes the key itself and cannot use this sign.
bool settingsKeyExists()
{
    return TRegistry().KeyExists(SettingsKey::Path);
}

// Moves the caret to the end first, so the text is appended and nothing selected before is
// replaced. The change goes through the editor, which marks the document as modified; many tests
// need exactly that to get a question or a save.
void typeInto(TDocumentWindow *window, const QString &text)
{
    window->RichEdit1->setCaretPosition(window->RichEdit1->length());
    window->RichEdit1->replaceSelection(text);
}

// The text of a PDF as Qt writes it: each page's drawing in a deflated
// stream, device units scaled to points by the page's "cm" matrix, each run
// of text set in a font of "size Tf" and placed with "x y Td".
struct PrintedText
{
    // One entry for each "Tf" found, so a size used twice is listed twice. It stays empty when no
    // text was found, which a caller must check before looping over it.
    QList<double> pointSizes;
    double left = -1; // the leftmost run's start from the page's edge, in points
};

// Walks the PDF from one stream to the next, unpacks the deflated ones and reads their drawing
// commands as a flat list of words. PDF puts operands before the operator, so each operator found
// looks back for its numbers. With "0.24 0 0 0.24 30 0 cm", then "/F1 37.5 Tf" and "10 0 Td"
// straight after a "Tm", the size is 37.5 * 0.24 = 9 points and the left edge 30 + 10 * 0.24 =
// 32.4.
PrintedText printedText(const QByteArray &pdf)
{
    PrintedText printed;
    qsizetype at = 0;
    while ((at = pdf.indexOf("stream\n", at)) >= 0) {
        // The stream's dictionary lies between its object header and the word "stream", so
        // searching backwards for " obj" bounds the text in which the filter is looked up. Without
        // that bound another object's filter could be taken for this one's.
        const qsizetype object = pdf.lastIndexOf(" obj", at);
        const bool deflated = pdf.mid(object, at - object).contains("/FlateDecode");
        const qsizetype start = at + 7;
        // The 9 steps over the word "endstream" itself. Its tail followed by a line break would
        // otherwise match "stream\n" on the next round and be taken for the start of another
        // stream.
        at = pdf.indexOf("endstream", start) + 9;
        if (!deflated)
            continue;
        // qUncompress wants the size first; a generous guess grows as needed.
        QByteArray data = pdf.mid(start, at - 9 - start);
        // The size goes in front as four bytes, highest first, and since each prepend lands before
        // the last one the bytes are added lowest first. For 1000 packed bytes the guess is 20000,
        // or 0x4E20, and the header becomes 00 00 4E 20.
        const quint32 guess = quint32(data.size()) * 20;
        data.prepend(char(guess & 0xff)).prepend(char((guess >> 8) & 0xff));
        data.prepend(char((guess >> 16) & 0xff)).prepend(char(guess >> 24));
        // simplified() turns line breaks and runs of spaces into single spaces, so the split gives
        // no empty words and the fixed distances back from an operator hold.
        const QList<QByteArray> words = qUncompress(data).simplified().split(' ');
        double scale = 1, offset = 0;
        // A "cm" has six numbers before it, so the earliest place it can stand is index 6.
        // Starting there also keeps every look back inside the list.
        for (qsizetype i = 6; i < words.size(); ++i) {
            if (words[i] == "cm") {
                scale = words[i - 6].toDouble();
                // The fifth of the six numbers is the shift to the right. It is added after
                // scaling, so it is not multiplied by the scale itself.
                offset = words[i - 2].toDouble();
            } else if (words[i] == "Tf") {
                // The number before "Tf" is in the units of the drawing, so it becomes points only
                // through the scale of the "cm" seen before it.
                printed.pointSizes.append(words[i - 1].toDouble() * scale);
            } else if (words[i] == "Td" && words[i - 3] == "Tm") {
                // Only a "Td" whose two numbers follow a "Tm" directly is measured. A later "Td"
                // in the same text object moves relative to the line before it, so its x is no
                // distance from the page's edge.
                const double left = offset + words[i - 2].toDouble() * scale;
                // A negative value means that no run has been seen yet, so the first run sets the
                // edge and later ones can only move it left. If no run is found the -1 remains,
                // and it fails a test for a minimum margin.
                printed.left = printed.left < 0 ? left : std::min(printed.left, left);
            }
        }
    }
    return printed;
}

} // namespace

// Each test gets its own window and folder, so no open document or file carries over to the next.
// Tests work with the same actions, buttons and handlers as a user's clicks do, and some call a
// handler directly where the way in does not matter.
class tst_Documents : public TestSupport::TestCase
{
    Q_OBJECT

    std::unique_ptr<TMainForm> window;
    // Not reset in cleanup(): the folder outlives the window that had its pages open, and is
    // removed when init() puts the next one in its place or when the test object goes.
    std::unique_ptr<QTemporaryDir> files;

    TMainForm &w() { return *window; }

    // Gives back the full path, which is also the caption an opened page gets. The folder part of
    // the name has to exist beforehand, and the default contents use bare LF, so they equal the
    // document's text as they are.
    QString page(const QString &name, const QByteArray &bytes = "<HTML>\n</HTML>\n")
    {
        const QString path = files->filePath(name);
        writeBytes(path, bytes);
        return path;
    }

    // Returns whichever document is active afterwards, not necessarily the one asked for. After a
    // failed open that is the earlier document, so tests of failure call OpenFile() themselves.
    // For a path that is open already it returns the existing window.
    TDocumentWindow *open(const QString &path)
    {
        w().OpenFile(path, false);
        return w().ActiveDocument();
    }

private slots:
    // The wait for exposure matters because tests go on to click buttons, open popups and switch
    // the active window, which needs a window that is really on the screen.
    void init()
    {
        TestCase::init();
        files = std::make_unique<QTemporaryDir>();
        window = std::make_unique<TMainForm>();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    // Several tests end with modified documents still open. Those are dealt with first, while the
    // main window still exists, and the window goes before the base class cleans up what it was
    // using.
    void cleanup()
    {
        TestSupport::discardUnsavedDocuments(*window);
        window.reset();
        TestCase::cleanup();
    }

    void skeletonHasTheLastLineOfEachPieceColoured()
    {
        // The flag is global and is read when a new page is made, so it is raised just for this
        // one call. Left on, it would make new pages in later tests colouring ones as well.
        DocumentKindFlag = true;
        TDocumentWindow *document = w().CreateMDIChild("Nimetön tiedosto");
        DocumentKindFlag = false;
        // A disabled action ignores trigger(), so the commands are switched on for the new window
        // before the menu item is run.
        w().UpdateMenuItems(true);
        w().Action("mnuAlkurunko")->trigger();
        TRichEdit *editor = document->RichEdit1;
        QCOMPARE(editor->lineCount(), 18);
        // Inside the first piece: left as inserted.
        QCOMPARE(TestSupport::formatMask(editor, 2), QString("......"));
        // The first piece ends in the open comment, the date lands on that
        // line and the comment's end takes on its format.
        const QString commentLine = editor->lineText(7);
        // The line carries the date, so the expected mask is built from the length the line really
        // has instead of being written out. Lines count from 0: with 18 lines the last one is
        // number 17.
        QCOMPARE(TestSupport::formatMask(editor, 7), QString(commentLine.size(), u'G'));
        // The last piece's last line.
        QCOMPARE(TestSupport::formatMask(editor, 17), QString("GGGGGGG"));
        QVERIFY(editor->isModified());
    }

    void rightClickOnTheTextShowsTheWindowsOwnMenu()
    {
        TDocumentWindow *document = w().CreateMDIChild("Nimetön tiedosto");
        QVERIFY(QTest::qWaitForWindowExposed(document));
        // The event is sent straight to a widget, with no search for the one under the pointer.
        // The child at that point is the one a real click would reach, so the event has to pass
        // from there up to the window's own menu.
        QWidget *text = document->RichEdit1->childAt(QPoint(5, 5));
        QVERIFY(text);
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), text->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(text, &click);
        QVERIFY(w().PopupMenu1->isVisible());
        QCOMPARE(QApplication::activePopupWidget(), w().PopupMenu1);
        // An open popup holds the mouse and keyboard, so it is closed before the main window is
        // taken down.
        w().PopupMenu1->close();
    }

    // The type is decided by what follows the last dot of the file name, in either case of
    // letters. "page.htm.bak" is therefore refused although it contains ".htm", and
    // "kansio.htm/sivu" is refused because its only dot belongs to the folder.
    void supportedTypes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("opens");
        QTest::newRow("htm") << "index.htm" << true;
        QTest::newRow("upper case") << "INDEX.HTM" << true;
        QTest::newRow("mixed case css") << "Tyyli.CsS" << true;
        QTest::newRow("asa") << "global.asa" << true;
        QTest::newRow("several dots") << "page.old.htm" << true;
        QTest::newRow("no dot") << "README" << false;
        QTest::newRow("javascript") << "script.js" << true;
        QTest::newRow("javascript, upper case") << "APP.JS" << true;
        QTest::newRow("last dot decides") << "page.htm.bak" << false;
        QTest::newRow("dot in the folder only") << "kansio.htm/sivu" << false;
    }

    void supportedTypes()
    {
        QFETCH(QString, name);
        QFETCH(bool, opens);
        // Needed for the row whose name has a folder in it. For the others the folder is there
        // already and mkpath() changes nothing.
        QDir(files->path()).mkpath(QFileInfo(files->filePath(name)).path());
        const QString path = page(name);
        if (!opens)
            script().expectMessage("Virhe!");
        w().OpenFile(path, false);
        QCOMPARE(w().DocumentWindows().size(), opens ? 1 : 0);
        if (opens) {
            QCOMPARE(w().ActiveDocument()->documentText(), QString("<HTML>\n</HTML>\n"));
            return;
        }
        QCOMPARE(script().messages[0].text, QString("Ohjelma ei tue tätä tiedostomuotoa!"));
        QCOMPARE(script().messages[0].icon, QMessageBox::Critical);
        // A refused file must not enter the list of recent files. The list has an entry even
        // before any file has been opened, an empty one, which is why first() can be called here.
        QVERIFY(w().MRUList.first().isEmpty());
    }

    // Covers what a successful open sets: the editor's flags, the caption, the current file, the
    // recent files and the commands. The page on disk has CRLF but the document's text has LF
    // alone, so comparisons with documentText() always use "\n".
    void openedDocumentState()
    {
        const QString path = page("sivu.htm", "<P>teksti</P>\r\n");
        TDocumentWindow *document = open(path);
        QVERIFY(document);
        QVERIFY(!document->isColouring()); // no settings key: a plain window
        QVERIFY(!settingsKeyExists());
        QCOMPARE(document->Caption(), path);
        QCOMPARE(document->documentText(), QString("<P>teksti</P>\n"));
        QVERIFY(!document->RichEdit1->isModified());
        QVERIFY(!document->RichEdit1->isReadOnly());
        QCOMPARE(w().CurrentFile, path);
        QCOMPARE(w().windowTitle(), QString("sivu.htm - Kelmiko 2.0"));
        QCOMPARE(w().MRUList.first(), path);
        QVERIFY(w().Action("FileSaveItem")->isEnabled());
        QVERIFY(w().Button("btnTulosta")->isEnabled());

        // The second argument of OpenFile() asks for a read-only editor; the file itself is an
        // ordinary writable one.
        w().OpenFile(page("vain-luku.htm"), true);
        QVERIFY(w().ActiveDocument()->RichEdit1->isReadOnly());
    }

    // Opening a file that is open already brings its window forward, and
    // the status bar shows that window's state, not the one before it.
    void openingAnOpenFileShowsItsWindowsState_data()
    {
        QTest::addColumn<bool>("modified");
        QTest::newRow("modified") << true;
        QTest::newRow("not modified") << false;
    }

    // The two windows are given opposite states, so a status bar left over from the window before
    // shows the wrong text. In the "modified" row the bar says "Ei Muokattu" for the second page
    // and has to turn to "Muokattu" when the first comes forward.
    void openingAnOpenFileShowsItsWindowsState()
    {
        QFETCH(bool, modified);
        const QString first = page("eka.htm");
        TDocumentWindow *document = open(first);
        if (modified)
            typeInto(document, "x");
        TDocumentWindow *second = open(page("toka.htm"));
        if (!modified)
            typeInto(second, "x");
        QCOMPARE(w().StatusText(3), QString(modified ? "Ei Muokattu" : "Muokattu"));

        QCOMPARE(open(first), document);
        QCOMPARE(w().StatusText(3), QString(modified ? "Muokattu" : "Ei Muokattu"));
    }

    // The setting is read at every open; the start-up flag decides only new pages.
    void theSettingDecidesTheKindOfEachOpenedWindow()
    {
        // The main window was made in init(), before either write. A value read once at start-up
        // would miss both of them, and the change from true to false shows that an earlier open
        // does not fix the kind for later ones.
        setColouringSetting(true);
        QVERIFY(open(page("a.htm"))->isColouring());
        setColouringSetting(false);
        QVERIFY(!open(page("b.htm"))->isColouring());
        QVERIFY(!w().CreateMDIChild(TDocumentWindow::untitledName())->isColouring());
    }

    // The two rows fail for different reasons: one path does not exist, the other exists but is a
    // folder. Both have a supported extension, so they pass the check of the type and fail in the
    // reading.
    void failedOpenLeavesEverythingAsItWas_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing") << "puuttuu.htm";
        QTest::newRow("a folder") << "kansio.htm";
    }

    void failedOpenLeavesEverythingAsItWas()
    {
        QFETCH(QString, name);
        QDir(files->path()).mkdir("kansio.htm");
        const QString first = page("eka.htm");
        open(first);
        // Copied before the failing open, since the list has to come out not just with the same
        // first entry but unchanged as a whole.
        const QStringList recent = w().MRUList;

        script().expectMessage("Kelmiko 2.0");
        const QString path = files->filePath(name);
        runGuarded([&] { w().OpenFile(path, false); });
        QCOMPARE(script().messages.size(), 1);
        QVERIFY2(script().messages[0].text.contains(path), qPrintable(script().messages[0].text));
        // The path alone would satisfy the check above. Asking for more than 20 further characters
        // makes sure that there is a sentence around it.
        QVERIFY(script().messages[0].text.size() > path.size() + 20); // and the reason
        QCOMPARE(w().DocumentWindows().size(), 1);
        QCOMPARE(w().ActiveDocument()->Caption(), first);
        QCOMPARE(w().windowTitle(), QString("eka.htm - Kelmiko 2.0"));
        QCOMPARE(w().CurrentFile, first);
        QCOMPARE(w().MRUList, recent);
        QVERIFY(w().Action("FileSaveItem")->isEnabled());
    }

    // With no earlier document to return to, the title has to stay the bare program name and the
    // commands have to stay off, just as they were at start-up.
    void failedOpenWithoutDocumentsKeepsTheCommandsOff()
    {
        script().expectMessage("Kelmiko 2.0");
        runGuarded([&] { w().OpenFile(files->filePath("puuttuu.htm"), false); });
        QVERIFY(w().DocumentWindows().isEmpty());
        QVERIFY(!w().Action("FileSaveItem")->isEnabled());
        QCOMPARE(w().windowTitle(), QString("Kelmiko 2.0"));
    }

    // Looks at the request handed to the dialog as well as at its result: the folder, the suffix
    // added to a bare name and the filters in their order. The menu item and the button are both
    // used, one for a choice and one for a cancel, and the cancel must leave the single window as
    // it was.
    void openCommandStartsInThePanelFolder()
    {
        const QString path = page("valittu.htm");
        script().expectOpenFile(path);
        w().Action("FileOpenItem")->trigger();
        QCOMPARE(w().ActiveDocument()->Caption(), path);
        const Dialogs::FileDialogRequest request = script().fileRequests.first();
        QCOMPARE(request.directory, w().PanelFolder());
        QCOMPARE(request.defaultSuffix, QString("htm"));
        QCOMPARE(request.filters, QStringList({"HTML Tiedostot (*.htm *.html)", "Java Script Tiedostot (*.js)",
                                               "Internet Data Connector (*.idc)", "Tietokannan Palaute Sivu (*.htx)",
                                               "Kaikki Tiedostot (*)"}));

        script().expectOpenFile(QString()); // cancelled
        QTest::mouseClick(w().Button("btnAvaa"), Qt::LeftButton);
        QCOMPARE(w().DocumentWindows().size(), 1);
    }

    void saveKeepsEveryByte_data()
    {
        QTest::addColumn<QByteArray>("lineBreak");
        QTest::newRow("CRLF") << QByteArray("\r\n");
        QTest::newRow("LF") << QByteArray("\n");
        QTest::newRow("CR") << QByteArray("\r");
    }

    // Builds a page of every byte value, with a line break after each 32. CR and LF are left out
    // as values because they would add breaks of another kind. That makes 254 bytes and 8 breaks,
    // so 270 bytes in the CRLF row, and the page ends in a break.
    void saveKeepsEveryByte()
    {
        QFETCH(QByteArray, lineBreak);
        QByteArray bytes;
        for (int value = 0; value < 256; ++value) {
            if (value != '\r' && value != '\n')
                bytes.append(char(value));
            if (value % 32 == 31)
                bytes.append(lineBreak);
        }
        const QString path = page("kaikki.htm", bytes);
        TDocumentWindow *document = open(path);
        // Typing a character and deleting it again marks the document as modified while its text
        // stays equal to the file's, so the saved bytes can be compared with the original ones.
        typeInto(document, "x");
        TRichEdit *editor = document->RichEdit1;
        editor->select(editor->length() - 1, editor->length());
        editor->replaceSelection(QString());
        QVERIFY(document->RichEdit1->isModified());
        // Makes the file differ from the document, so a save that wrote nothing would be noticed:
        // the old bytes cannot be found there by chance.
        writeBytes(path, "overwritten");

        script().expectMessage("Vahvista", QMessageBox::Yes); // changed elsewhere: saved all the same
        w().Action("FileSaveItem")->trigger();
        QCOMPARE(readBytes(path), bytes);
        QVERIFY(!document->RichEdit1->isModified());
        QCOMPARE(w().StatusText(3), QString("Ei Muokattu"));
    }

    // A command given while a page is still going in works on all of it:
    // nothing of the file or of what was typed meanwhile is lost.
    void commandDuringTheLoadLosesNothing()
    {
        const QByteArray bytes = QByteArray("<P>p\xe4iv\xe4</P>\r\n").repeated(300);
        const QString path = page("iso.htm", bytes);
        // The small pieces stay in force while this object lives, and it has to be made before the
        // open. The page has 300 lines of 14 bytes, 4200 in all, so much of it is still waiting
        // when open() returns.
        const TestSupport::SmallPieces pieces(100);
        TDocumentWindow *document = open(path);
        QVERIFY(document->isLoading());
        QCOMPARE(w().StatusText(3), QString("Ei Muokattu"));
        QTest::keyClicks(document->RichEdit1->keyWidget(), "x");

        // The save has to bring in the rest of the page first. The file then holds the typed "x"
        // at the very start, where the caret was, followed by every original byte.
        w().Action("FileSaveItem")->trigger();
        QVERIFY(!document->isLoading());
        QCOMPARE(readBytes(path), "x" + bytes);
        QVERIFY(!document->RichEdit1->isModified());
        QCOMPARE(w().StatusText(3), QString("Ei Muokattu"));
        QTest::keyClick(document->RichEdit1->keyWidget(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(document->RichEdit1->keyWidget(), "y");
        // The page's 300 lines each end in a break, so the end of the text is on an empty line
        // after them, number 301. A lower number would mean that part of the page never arrived.
        QCOMPARE(w().StatusText(1), QString("Rivi 301"));
    }

    void saveWritesTheActiveDocumentsOwnFile()
    {
        const QString first = page("eka.htm", "eka\n");
        const QString second = page("toka.htm", "toka\n");
        TDocumentWindow *a = open(first);
        TDocumentWindow *b = open(second);
        typeInto(a, "A");
        typeInto(b, "B");
        // The page opened last is the active one, so without this step the button would save the
        // second file.
        w().mdiArea->setActiveSubWindow(a->subWindow());
        QTest::mouseClick(w().Button("btnSave"), Qt::LeftButton);
        QCOMPARE(readBytes(first), QByteArray("eka\nA"));
        QCOMPARE(readBytes(second), QByteArray("toka\n"));
        QVERIFY(b->RichEdit1->isModified());
    }

    // The start-up flag says plain windows; a colouring window opened after
    // the setting changed is saved all the same.
    void commandsActOnEitherKind()
    {
        setColouringSetting(true);
        QVERIFY(!DocumentKindFlag);
        const QString path = page("varitetty.htm", "alku");
        TDocumentWindow *document = open(path);
        QVERIFY(document->isColouring());
        typeInto(document, " loppu");
        w().FileSaveItemClick();
        QCOMPARE(readBytes(path), QByteArray("alku loppu"));
    }

    // The notice speaks of one character or of many, and its example is the
    // first character that was written as a reference.
    void saveTellsOnceAboutCharacterReferences_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("written");
        QTest::addColumn<QString>("notice");
        // The euro sign is outside Latin-1 but has a place in Windows-1252, byte 0x80. It is
        // written as that byte and does not count in the notice, which leaves one character and
        // the singular wording.
        QTest::newRow("one") << QString::fromUtf8("€ ja ✓") << QByteArray("\x80 ja &#10003;")
                             << QString::fromUtf8("Merkki ”✓” ei kuulu Windows-1252-merkistöön, joten se tallennettiin "
                                                  "numeerisena merkkiviittauksena &#10003;.");
        // Every occurrence counts, not every different character: the snowman twice and the check
        // mark once make 3. The snowman comes first, so it is the example.
        QTest::newRow("many") << QString::fromUtf8("€ ja ☃ ja ✓ ja ☃") << QByteArray("\x80 ja &#9731; ja &#10003; ja &#9731;")
                              << QString::fromUtf8("3 merkkiä ei kuulu Windows-1252-merkistöön, joten ne tallennettiin "
                                                   "numeerisina merkkiviittauksina (esimerkiksi ”☃” muodossa &#9731;).");
        // This character takes two UTF-16 units. It has to count as one and give one reference
        // with its full number, not two references for the halves.
        QTest::newRow("beyond 16 bits") << QString::fromUtf8("Ää 😀") << QByteArray("\xc4\xe4 &#128512;")
                                        << QString::fromUtf8("Merkki ”😀” ei kuulu Windows-1252-merkistöön, joten se "
                                                             "tallennettiin numeerisena merkkiviittauksena &#128512;.");
    }

    void saveTellsOnceAboutCharacterReferences()
    {
        QFETCH(QString, typed);
        QFETCH(QByteArray, written);
        QFETCH(QString, notice);
        // The page starts empty, so the bytes read back after the save are those of the typed text
        // and nothing else.
        const QString path = page("merkit.htm", "");
        TDocumentWindow *document = open(path);
        typeInto(document, typed);
        script().expectMessage("Huom!");
        w().FileSaveItemClick();
        QCOMPARE(script().messages.size(), 1);
        QCOMPARE(script().messages[0].text, notice);
        QCOMPARE(readBytes(path), written);
        QVERIFY(!document->RichEdit1->isModified());
    }

    // A read-only page is replaced only after a question: No leaves it and
    // the document as they are; Yes writes it and keeps it read-only.
    void saveAsksBeforeReplacingAReadOnlyPage()
    {
        const QString path = page("suojattu.htm", "alku");
        const auto readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
        // The permissions are set after page() has written the file and before it is opened, since
        // the file could not be written in the ordinary way afterwards.
        QVERIFY(QFile::setPermissions(path, readOnly));
        TDocumentWindow *document = open(path);
        typeInto(document, "!");

        script().expectMessage("Vahvista", QMessageBox::No);
        w().FileSaveItemClick();
        // value(0) gives an empty entry when no message was shown, so the test fails with a
        // readable text instead of stopping on an index out of range.
        QVERIFY2(script().messages.value(0).text.contains(path), qPrintable(script().messages.value(0).text));
        QCOMPARE(readBytes(path), QByteArray("alku"));
        QVERIFY(document->RichEdit1->isModified());

        script().expectMessage("Vahvista", QMessageBox::Yes);
        w().FileSaveItemClick();
        QCOMPARE(readBytes(path), QByteArray("alku!"));
        QVERIFY(!document->RichEdit1->isModified());
        // The mask keeps the bits for owner, group and others. Qt also reports separate bits for
        // the current user, which were not part of what was set and would make the comparison
        // fail.
        QCOMPARE(QFile::permissions(path) & 0x7077, readOnly);
    }

    // Another program's changes to the file are not overwritten without a
    // word; No leaves the file and the document as they are.
    void saveAsksBeforeOverwritingAChangeMadeElsewhere()
    {
        const QString path = page("yhteinen.htm", "alku");
        TDocumentWindow *document = open(path);
        typeInto(document, " meidän");
        writeBytes(path, "toisen ohjelman muutos");

        script().expectMessage("Vahvista", QMessageBox::No);
        w().FileSaveItemClick();
        const ShownMessage question = script().messages.value(0);
        QVERIFY2(question.text.startsWith("Tiedostoa on muutettu toisessa ohjelmassa"), qPrintable(question.text));
        QVERIFY(question.text.contains(path));
        QVERIFY(question.text.endsWith("Tallennetaanko silti?"));
        QCOMPARE(question.buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(readBytes(path), QByteArray("toisen ohjelman muutos"));
        QVERIFY(document->RichEdit1->isModified());
        QCOMPARE(w().StatusText(3), QString("Muokattu"));

        script().expectMessage("Vahvista", QMessageBox::Yes);
        w().FileSaveItemClick();
        QCOMPARE(readBytes(path), QByteArray("alku meid\xe4n"));
        QVERIFY(!document->RichEdit1->isModified());

        // Saved here, the file is the document's own again: no question.
        typeInto(document, "!");
        // No answer is scripted here. The save before this one made the document's own version the
        // known state of the file, so this one has to go through without a question.
        w().FileSaveItemClick();
        QCOMPARE(readBytes(path), QByteArray("alku meid\xe4n!"));

        // Yes to the close prompt goes through the same question; No keeps
        // the window open.
        writeBytes(path, "taas toisen");
        typeInto(document, "?");
        // Both questions have the same caption, so only their order tells them apart: Yes answers
        // whether to save on closing, No answers whether to overwrite the other program's text.
        script().expectMessage("Vahvista", QMessageBox::Yes);
        script().expectMessage("Vahvista", QMessageBox::No);
        w().FileCloseItemClick();
        QCOMPARE(w().DocumentWindows(), QList<TDocumentWindow *>({document}));
        QCOMPARE(readBytes(path), QByteArray("taas toisen"));
        QCOMPARE(document->documentText(), QString("alku meidän!?"));
    }

    // UTF-8 holds every character: no references and no notice.
    void utf8PageIsSavedWithoutReferences()
    {
        // The page opens with the UTF-8 byte order mark and ends in CRLF. Both have to come back
        // unchanged in front of the text that is added.
        const QByteArray original = "\xef\xbb\xbf<P>S\xc3\xa4\xc3\xa4</P>\r\n";
        const QString path = page("utf8.htm", original);
        TDocumentWindow *document = open(path);
        typeInto(document, QString::fromUtf16(u"Hyvää päivää ☃ ✓ 😀"));
        w().FileSaveItemClick();
        QCOMPARE(readBytes(path), original + QString::fromUtf16(u"Hyvää päivää ☃ ✓ 😀").toUtf8());
        QVERIFY(!document->RichEdit1->isModified());
    }

    void failedSaveKeepsTheDocumentModified()
    {
        // A folder of its own, so it can be removed under the open document. With the folder gone
        // the save has nowhere to write, and the text in the editor is then the only copy left.
        QTemporaryDir folder;
        const QString path = folder.filePath("sivu.htm");
        writeBytes(path, "vanha");
        TDocumentWindow *document = open(path);
        typeInto(document, " uusi");
        QVERIFY(folder.remove());
        script().expectMessage("Kelmiko 2.0");
        runGuarded([&] { w().FileSaveItemClick(); });
        QVERIFY(script().messages[0].text.contains(path));
        QVERIFY(document->RichEdit1->isModified());
        QCOMPARE(document->documentText(), QString("vanha uusi"));
    }

    void clipboardUndoAndSelectAll()
    {
        TDocumentWindow *document = open(page("leike.htm", "abc"));
        TRichEdit *editor = document->RichEdit1;
        w().Action("mnuValitseK")->trigger();
        QCOMPARE(editor->selectedText(), QString("abc"));
        w().Action("CopyItem")->trigger();
        QVERIFY(!editor->isModified());
        w().Action("CutItem")->trigger();
        QCOMPARE(document->documentText(), QString());
        QCOMPARE(w().StatusText(3), QString("Muokattu"));
        w().Action("PasteItem")->trigger();
        w().Action("Liit1")->trigger(); // the window's context menu
        QCOMPARE(document->documentText(), QString("abcabc"));
        // Two pastes came before this, and one undo takes back just the second: "abcabc" becomes
        // "abc".
        w().Action("mnuPeruuta")->trigger();
        QCOMPARE(document->documentText(), QString("abc"));

        // Cut with nothing selected still counts as a change.
        editor->setModified(false);
        // The status text is reset by hand along with the editor's flag, so the checks below see a
        // change made by the cut and not one left from earlier steps.
        w().SetStatusText(3, "Ei Muokattu");
        QTest::mouseClick(w().Button("btnCut"), Qt::LeftButton);
        QVERIFY(editor->isModified());
        QCOMPARE(w().StatusText(3), QString("Muokattu"));
    }

    // The keys run the menu items' handlers, not the editor's own commands:
    // cut and paste count as changes even with nothing to cut or paste.
    void clipboardKeysRunTheMenuCommands()
    {
        TDocumentWindow *document = open(page("nappaimet.htm", "abc"));
        TRichEdit *editor = document->RichEdit1;
        // Key presses reach a menu item's shortcut only in the active window, and the editor has
        // to hold the focus for the text to be affected. Both take effect with some delay, so each
        // is waited for.
        w().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w()));
        editor->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), editor->keyWidget());
        const auto press = [editor](Qt::Key key) { QTest::keyClick(editor->keyWidget(), key, Qt::ControlModifier); };
        // The spies count how often the actions run. The text alone could not tell whether a key
        // went through the menu command or was handled by the editor.
        QSignalSpy cut(w().Action("CutItem"), &QAction::triggered);
        QSignalSpy paste(w().Action("PasteItem"), &QAction::triggered);

        press(Qt::Key_X);
        QCOMPARE(cut.size(), 1);
        QVERIFY(editor->isModified());
        QCOMPARE(w().StatusText(3), QString("Muokattu"));

        editor->setModified(false);
        w().SetStatusText(3, "Ei Muokattu");
        // With an empty clipboard the paste has nothing to insert, so the modified flag can come
        // only from the command itself.
        QApplication::clipboard()->clear();
        press(Qt::Key_V);
        QCOMPARE(paste.size(), 1);
        QVERIFY(editor->isModified());
        QCOMPARE(w().StatusText(3), QString("Muokattu"));

        // And they still do their work.
        press(Qt::Key_A);
        QCOMPARE(editor->selectedText(), QString("abc"));
        press(Qt::Key_C);
        press(Qt::Key_X);
        QCOMPARE(document->documentText(), QString());
        press(Qt::Key_V);
        press(Qt::Key_V);
        QCOMPARE(document->documentText(), QString("abcabc"));
        // Ctrl+X was pressed twice and Ctrl+V three times in the whole test, the presses without
        // any effect on the text included.
        QCOMPARE(cut.size(), 2);
        QCOMPARE(paste.size(), 3);
    }

    // Closes one window by the menu and the other by the button. The commands have to stay on
    // while a document remains and go off only with the last one.
    void closingTheLastWindowResetsTheFrame()
    {
        open(page("eka.htm"));
        open(page("toka.htm"));
        w().Action("FileCloseItem")->trigger();
        QCOMPARE(w().DocumentWindows().size(), 1);
        QVERIFY(w().Action("FileSaveItem")->isEnabled());
        QTest::mouseClick(w().Button("btnSulje"), Qt::LeftButton);
        QVERIFY(w().DocumentWindows().isEmpty());
        QVERIFY(!w().Action("FileSaveItem")->isEnabled());
        QVERIFY(!w().Action("WindowTileItem")->isEnabled());
        QVERIFY(!w().Button("btnKuva")->isEnabled());
        QCOMPARE(w().windowTitle(), QString("Kelmiko 2.0"));
    }

    void exitStopsAtTheFirstWindowThatStaysOpen()
    {
        TDocumentWindow *a = open(page("eka.htm"));
        TDocumentWindow *b = open(page("toka.htm"));
        typeInto(a, "A");
        typeInto(b, "B");
        script().expectMessage("Vahvista", QMessageBox::No);
        script().expectMessage("Vahvista", QMessageBox::Cancel);
        QTest::mouseClick(w().Button("btnClose"), Qt::LeftButton);
        // A closed window is deleted later, from the event loop, which does not run here.
        // Delivering the pending deletions now brings the list of documents up to date before it
        // is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(w().isVisible());
        // The active window was asked first.
        QCOMPARE(w().DocumentWindows(), QList<TDocumentWindow *>({a}));
        QVERIFY(a->RichEdit1->isModified());
        // The settings are written when the run really ends, so a cancelled exit must leave no key
        // behind.
        QVERIFY(!settingsKeyExists());

        script().expectMessage("Vahvista", QMessageBox::No);
        w().Action("FileExitItem")->trigger();
        QVERIFY(!w().isVisible());
        QVERIFY(settingsKeyExists());
    }

    // Each question is about the window in front: the active one first, then
    // down the stack, each brought to the front before it is asked about.
    void exitAsksFromTheActiveWindowDownTheStack_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("Exit") << false;
        QTest::newRow("the main window's close box") << true;
    }

    void exitAsksFromTheActiveWindowDownTheStack()
    {
        QFETCH(bool, closeBox);
        const QString first = page("eka.htm"), second = page("toka.htm"), third = page("kolmas.htm");
        TDocumentWindow *a = open(first);
        TDocumentWindow *b = open(second);
        TDocumentWindow *c = open(third);
        for (TDocumentWindow *document : {a, b, c})
            typeInto(document, "muutos");
        // After the opens the stack is c, b, a from the top. Raising a puts it above the others
        // without changing their order, which differs from the order of opening and so tells the
        // two apart.
        w().mdiArea->setActiveSubWindow(a->subWindow()); // the stack from the top: a, c, b

        QStringList asked;
        // Replaces the scripted answers, because the state of the windows has to be looked at
        // during each question and not after the last.
        Dialogs::handlers().messageBox = [&](const QString &, const QString &caption, QMessageBox::Icon,
                                             QMessageBox::StandardButtons) {
            // QCOMPARE leaves its function with a bare return, which a lambda that returns a
            // button cannot have. The inner lambda returns nothing, so the checks are made there.
            [&] {
                QCOMPARE(caption, QString("Vahvista"));
                // In stacking order the list runs from the bottom up, so the last entry is the
                // window in front.
                QMdiSubWindow *front = w().mdiArea->subWindowList(QMdiArea::StackingOrder).constLast();
                QCOMPARE(front, w().mdiArea->currentSubWindow());
                asked << w().ActiveDocument()->Caption();
            }();
            // The first two questions, for a and c, get No and their windows close. The third, for
            // b, gets Cancel, so b is the one document left.
            return asked.size() < 3 ? QMessageBox::No : QMessageBox::Cancel;
        };
        if (closeBox)
            QVERIFY(!w().close());
        else
            w().FileExitItemClick();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(asked, QStringList({first, third, second}));
        QCOMPARE(w().DocumentWindows(), QList<TDocumentWindow *>({b}));
        QVERIFY(w().isVisible());
    }

    // The window's own close box asks like Exit does, and keeps the run going
    // when a document stays open.
    void closingTheMainWindowAsksForEachDocument()
    {
        const QString path = page("eka.htm", "");
        TDocumentWindow *document = open(path);
        typeInto(document, "teksti");
        QSignalSpy closed(&w(), &TMainForm::Closed);

        script().expectMessage("Vahvista", QMessageBox::Cancel);
        QVERIFY(!w().close());
        QVERIFY(w().isVisible());
        QVERIFY(!settingsKeyExists());

        script().expectMessage("Vahvista", QMessageBox::Yes);
        // Yes writes the page, but this close is still refused and the run goes on. The next
        // close() has nothing to ask and is the one that ends the run, writes the settings and
        // sends Closed.
        QVERIFY(!w().close());
        QCOMPARE(readBytes(path), QByteArray("teksti"));
        QVERIFY(!settingsKeyExists());
        QCOMPARE(closed.size(), 0);

        QVERIFY(w().close());
        QCOMPARE(closed.size(), 1);
        QVERIFY(settingsKeyExists());
    }

    void printsTheWholeTextAsOneJobTitledWithTheCurrentFile()
    {
        const QString path = page("tulostettava.htm", "<P>Tulosta minut</P>\n");
        open(path);
        const QString pdf = files->filePath("tuloste.pdf");
        QPrinter *setUp = nullptr;
        // Keeps the printer that the setup dialog was given. The print dialog has to get the same
        // object, or the choices made in the setup would not reach the print.
        Dialogs::handlers().printerSetup = [&](QPrinter *printer) {
            setUp = printer;
            return true;
        };
        w().Action("mnuTAsetukset")->trigger();
        QCOMPARE(setUp, w().Printer());

        Dialogs::handlers().print = [&](QPrinter *printer) {
            // A different printer is turned down, so no PDF is made and the check of the file's
            // first bytes fails.
            if (printer != setUp)
                return false;
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            printer->setFromTo(2, 3);
            return true;
        };
        QTest::mouseClick(w().Button("btnTulosta"), Qt::LeftButton);
        const QByteArray bytes = readBytes(pdf);
        QVERIFY(bytes.startsWith("%PDF"));
        // The title is stored as UTF-16 big-endian text.
        QByteArray title;
        // Each character gives its high byte and then its low byte, so "t" becomes 00 74. The full
        // path is searched for, since the job's title is the current file and not just its name.
        for (const QChar ch : path)
            title.append(char(ch.unicode() >> 8)).append(char(ch.unicode() & 0xff));
        QVERIFY(bytes.contains(title));
        // A page although the dialog asked for pages 2 to 3 of a one-page text.
        QVERIFY(bytes.contains("/Type /Page"));

        // The earlier PDF is removed so that a file found at the end could only come from the
        // print that the dialog refused.
        QFile::remove(pdf);
        Dialogs::handlers().print = [](QPrinter *) { return false; };
        w().Action("mnuTulosta")->trigger();
        QVERIFY(!QFile::exists(pdf));
    }

    // The editor's face is sized in pixels; on paper the text has the size
    // it has on the screen, in points, with a margin, in both kinds.
    void printsTheTextAtItsSizeOnTheScreen_data()
    {
        QTest::addColumn<bool>("colouring");
        QTest::newRow("plain") << false;
        QTest::newRow("colouring") << true;
    }

    void printsTheTextAtItsSizeOnTheScreen()
    {
        QFETCH(bool, colouring);
        setColouringSetting(colouring);
        TDocumentWindow *document = open(page("tulostettava.htm", "<P>Tulosta minut</P>\n"));
        QCOMPARE(document->isColouring(), colouring);
        const TRichEdit *editor = document->RichEdit1;
        // A point is 1/72 inch, so 12 pixels at 96 dots per inch make 12 * 72 / 96 = 9 points.
        const double onScreen = editor->editorFont().pixelSize() * 72.0 / editor->logicalDpiY();
        // Guards the value used for the comparison: a font sized in points reports a pixel size of
        // -1, which would give a negative size here.
        QVERIFY(onScreen > 7 && onScreen < 11);
        const QString pdf = files->filePath("tuloste.pdf");
        Dialogs::handlers().print = [&](QPrinter *printer) {
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            return true;
        };
        w().Action("mnuTulosta")->trigger();

        const PrintedText printed = printedText(readBytes(pdf));
        // Without this check a PDF in which no text was found would pass, as the loop below would
        // have nothing to compare.
        QVERIFY(!printed.pointSizes.isEmpty());
        for (const double size : printed.pointSizes)
            QVERIFY2(qAbs(size - onScreen) < 0.25, qPrintable(QString::number(size)));
        QVERIFY2(printed.left >= 28, qPrintable(QString::number(printed.left))); // a centimetre
    }
};

// The class with Q_OBJECT is declared in a source file and not in a header, so moc's output for it
// has to be included here, after the class.
KELMIKO_TEST_MAIN(tst_Documents)
#include "tst_documents.moc"
