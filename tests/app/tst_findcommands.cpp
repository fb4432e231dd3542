/*
 * Drives the find and replace commands through a real main window: the tests press its menu items,
 * its button and the buttons of its two dialogs, then read the documents, the status panels and
 * the messages. Each test gets a fresh window from init, and cleanup discards edited documents
 * before destroying it. A message the program will show is arranged before the press that causes
 * it, because the press runs the whole command before it returns.
 */
#include "support/DocumentFiles.h"
#include "support/TestSupport.h"

#include "app/FindReplace.h"
#include "app/Main.h"
#include "editor/TDocumentWindow.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QToolButton>

#include <memory>

namespace {

// QVERIFY returns from the function it stands in, so a missing field ends this helper with a
// failure on record while the calling test runs on.
void setText(QWidget *dialog, const char *edit, const QString &text)
{
    auto *control = dialog->findChild<QLineEdit *>(QLatin1String(edit));
    QVERIFY(control);
    control->setText(text);
}

void click(QWidget *dialog, const char *button)
{
    auto *control = dialog->findChild<QPushButton *>(QLatin1String(button));
    QVERIFY(control);
    control->click();
}

} // namespace

// The main window's find and replace commands: its menu items and button
// show its two dialogs, whose buttons act on whatever document is active.
class tst_FindCommands : public TestSupport::TestCase
{
    Q_OBJECT

    std::unique_ptr<TMainForm> window;

    // The flag has to be set before CreateMDIChild, which takes the new document's kind from it:
    // true gives a colouring editor, false a plain one. It outlives the window, so cleanup puts it
    // back to false for the next test.
    TDocumentWindow *newDocument(bool colouring, const QString &text)
    {
        DocumentKindFlag = colouring;
        TDocumentWindow *document = window->CreateMDIChild(TDocumentWindow::untitledName());
        document->setDocumentText(text);
        window->UpdateMenuItems(true); // as opening a file does
        return document;
    }

    void activate(TDocumentWindow *document) { window->mdiArea->setActiveSubWindow(document->subWindow()); }

private slots:
    void init()
    {
        TestCase::init();
        window = std::make_unique<TMainForm>();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    void cleanup()
    {
        TestSupport::discardUnsavedDocuments(*window);
        window.reset();
        DocumentKindFlag = false;
        TestCase::cleanup();
    }

    void commandsShowTheModelessDialogs()
    {
        QCOMPARE(window->FindDialog1->objectName(), QString("FindDialog1"));
        QCOMPARE(window->ReplaceDialog1->objectName(), QString("ReplaceDialog1"));
        newDocument(false, "teksti");
        window->Button("btnFind")->click();
        QVERIFY(window->FindDialog1->isVisible());
        QVERIFY(!window->FindDialog1->isModal());
        window->FindDialog1->hide();
        window->Action("mnuEtsi")->trigger();
        QVERIFY(window->FindDialog1->isVisible());
        window->Action("mnuKorvaa")->trigger();
        QVERIFY(window->ReplaceDialog1->isVisible());
        QVERIFY(window->FindDialog1->isVisible()); // both can stay open
    }

    // Each press acts on the document active at that moment, of either kind.
    void buttonsActOnTheActiveDocumentOfEitherKind()
    {
        TDocumentWindow *colouring = newDocument(true, "<TABLE>\n</TABLE>");
        TDocumentWindow *plain = newDocument(false, "<TABLE><TABLES>");
        QVERIFY(colouring->isColouring() && !plain->isColouring());

        // Letter case is ignored here: table finds TABLE at 1 and then, from that selection's end
        // at 6, the one in the closing tag at 10.
        setText(window->FindDialog1, "txtEtsittava", "table");
        activate(colouring);
        window->FindDialog1->Execute();
        // Focus arrives through the event loop, hence the wait. With the keyboard in the dialog
        // first, the check after the press proves that Find Next moved it.
        QTRY_COMPARE(QApplication::focusWidget(), window->FindDialog1->findChild<QLineEdit *>("txtEtsittava"));
        click(window->FindDialog1, "btnEtsiSeuraava");
        QCOMPARE(colouring->RichEdit1->selectionStart(), 1);
        QTRY_COMPARE(QApplication::focusWidget(), colouring->RichEdit1->keyWidget()); // the editor takes the keyboard
        click(window->FindDialog1, "btnEtsiSeuraava");
        QCOMPARE(colouring->RichEdit1->selectionStart(), 10);

        setText(window->ReplaceDialog1, "txtEtsittava", "TABLE");
        setText(window->ReplaceDialog1, "txtKorvaava", "TAULU");
        activate(plain);
        script().expectMessage("Tekstin Korvaus");
        // Without whole word both TABLE and the start of TABLES match: two replacements in the
        // plain document, none in the colouring one that was active before.
        click(window->ReplaceDialog1, "btnKorvaaKaikki");
        QCOMPARE(plain->documentText(), QString("<TAULU><TAULUS>"));
        QCOMPARE(colouring->documentText(), QString("<TABLE>\n</TABLE>"));
        QCOMPARE(window->StatusText(3), QString("Muokattu"));
        QCOMPARE(script().messages[0].text, QString("Tekstin haku lopetettu.\r\n2 muutosta suoritettu."));
    }

    // Replace All is one edit, and the caret moves to the end of the last
    // replacement after it: the status bar follows it there.
    void replaceAllLeavesTheStatusOfTheCaretsFinalPlace()
    {
        TDocumentWindow *document = newDocument(false, "eka\ntoka TABLE\nkolmas TABLE\nloppu");
        QCOMPARE(window->StatusText(1), QString("Rivi 1"));
        QCOMPARE(window->StatusText(3), QString("Ei Muokattu"));
        setText(window->ReplaceDialog1, "txtEtsittava", "TABLE");
        setText(window->ReplaceDialog1, "txtKorvaava", "TAULU");
        QStringList statusAtTheMessage;
        // This handler runs inside the click, while the message is on show, and so records what
        // the status bar says at that moment and not after the command has ended.
        Dialogs::handlers().messageBox = [&](const QString &, const QString &, QMessageBox::Icon,
                                             QMessageBox::StandardButtons) {
            statusAtTheMessage << window->StatusText(1) << window->StatusText(3);
            return QMessageBox::Ok;
        };
        click(window->ReplaceDialog1, "btnKorvaaKaikki");
        // caretLine counts from 0 and the status text from 1: the last TABLE is on line index 2,
        // shown as Rivi 3.
        QCOMPARE(document->RichEdit1->caretLine(), 2);
        QCOMPARE(statusAtTheMessage, QStringList({"Rivi 3", "Muokattu"}));
        QCOMPARE(window->StatusText(1), QString("Rivi 3"));
    }

    void withoutADocumentNothingHappens()
    {
        setText(window->FindDialog1, "txtEtsittava", "a");
        setText(window->ReplaceDialog1, "txtEtsittava", "a");
        window->FindDialog1->show();
        // Shown first, because Replace All hides its dialog when it runs: one still visible after
        // the presses shows that no run took place.
        window->ReplaceDialog1->show();
        click(window->FindDialog1, "btnEtsiSeuraava");
        click(window->ReplaceDialog1, "btnEtsiSeuraava");
        click(window->ReplaceDialog1, "btnKorvaa");
        click(window->ReplaceDialog1, "btnKorvaaKaikki");
        QVERIFY(window->ReplaceDialog1->isVisible()); // no run, so no closing either
        QCOMPARE(script().messages.size(), 0);
    }
};

KELMIKO_TEST_MAIN(tst_FindCommands)
#include "tst_findcommands.moc"
