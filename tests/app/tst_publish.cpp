/*
 * Drives the main window's browser preview and publishing commands with scripted message boxes,
 * dialogs and shell calls instead of real ones. init() gives every test new forms; openPage()
 * writes a page into a temporary folder and opens it, and the test then compares what script()
 * recorded. An answer is queued with script() before the command that asks, because the command
 * returns only after the question has been dealt with. The publishing tests choose the folder
 * modules are loaded from, and read the calls made to the wizard from a property of the
 * application object.
 */
#include "support/DocumentFiles.h"
#include "support/RunForms.h"
#include "support/TestSupport.h"

#include "app/Main.h"
#include "editor/TDocumentWindow.h"
#include "platform/Modules.h"

#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <QWizard>

#include <cstdio>
#include <functional>

#include <unistd.h>

namespace {

// What `run` writes to the standard error output.
QByteArray standardErrorOf(const std::function<void()> &run)
{
    // Swaps the descriptor itself and not a stream object, so text written through C stdio, Qt or
    // a loaded library is caught alike.
    QTemporaryFile capture;
    // Without a capture file run is not called at all and the result is empty, so a caller looking
    // for a text in it fails.
    if (!capture.open())
        return {};
    // Text still buffered belongs to the old destination and has to leave before the descriptor
    // changes.
    std::fflush(stderr);
    // dup2() closes what the descriptor stood for, so this duplicate is the only way back to the
    // real error output.
    const int saved = dup(STDERR_FILENO);
    dup2(capture.handle(), STDERR_FILENO);
    // run has to return normally: the real error output is put back by the lines after it.
    run();
    // Anything left in the buffer here would otherwise come out on the real error output after the
    // swap back.
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    // The duplicated descriptor shares its offset with the file, which now stands after the last
    // byte written, so it is rewound before reading.
    capture.seek(0);
    return capture.readAll();
}

// owner set, path count, single null path entry, the four buffer pointers set, flags
const QString CallWithNothingFilledIn = QStringLiteral("0 0 1 0 0 0 0 1");

// One string for each recorded call. The list is kept on the application object, so it can still
// be read once the module is unloaded. With the property cleared, as init() leaves it, the
// conversion gives an empty list.
QStringList webpostCalls()
{
    return qApp->property("webpostCalls").toStringList();
}

// Goes in at the caret through the editor's own replacement, which marks the page as modified; the
// tests of the save question depend on that.
void typeInto(TDocumentWindow *window, const QString &text)
{
    window->RichEdit1->replaceSelection(text);
}

} // namespace

// Qt Test runs init() and cleanup() around each data row as well as each plain test, so no row
// sees the windows or recorded calls of the one before.
class tst_Publish : public TestSupport::TestCase
{
    Q_OBJECT

    std::unique_ptr<TestSupport::RunForms> forms;
    // One folder serves all tests. Several of them use the name sivu.htm, which works because
    // openPage() writes the file anew before opening it.
    QTemporaryDir files;

    // Valid only between init() and cleanup(); outside them forms holds nothing.
    TMainForm &w() { return forms->window(); }

    // Returns whatever document is active after opening, so it counts on the opened page becoming
    // the active one.
    TDocumentWindow *openPage(const QString &name, const QByteArray &bytes = "<HTML>\n</HTML>\n")
    {
        const QString path = files.filePath(name);
        TestSupport::writeBytes(path, bytes);
        w().OpenFile(path, false);
        return w().ActiveDocument();
    }

private slots:
    void init()
    {
        // The base set-up comes before the windows and cleanup() goes the other way round, so the
        // windows live wholly inside what the base class has set up.
        TestCase::init();
        forms = std::make_unique<TestSupport::RunForms>();
        qApp->setProperty("webpostCalls", QVariant());
    }

    void cleanup()
    {
        forms.reset();
        TestCase::cleanup();
    }

    // --- Browser preview ---------------------------------------------------

    // Every way to the preview opens a saved page's own file at once.
    void previewOfASavedPageOpensItsFile_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("menu") << "mnuSelaimessa";
        QTest::newRow("toolbar") << "btnSelaimessa";
        QTest::newRow("editor pop-up") << "Esikatsele1";
        QTest::newRow("file list pop-up") << "mnuEsikatseleSelaimessa";
    }

    void previewOfASavedPageOpensItsFile()
    {
        QFETCH(QString, way);
        // The space, the # and the ä would spoil a URL glued together as text: # would start a
        // fragment and cut the name to "sivu ". The expected value is built with fromLocalFile(),
        // which encodes them.
        TDocumentWindow *page = openPage("sivu #1 ä.htm");
        // The file list shows another file; the preview takes the active document.
        openPage("muu.htm");
        // Closing the second page makes the first one active again, and the next line makes sure
        // of it before the preview is asked for.
        w().ActiveDocument()->subWindow()->close();
        QCOMPARE(w().ActiveDocument(), page);
        // Names starting with btn are clicked as buttons. Other names are asked of Action() first,
        // and where that gives null the action is looked up by object name below the window.
        if (way.startsWith("btn"))
            QTest::mouseClick(w().Button(way), Qt::LeftButton);
        else if (QAction *item = w().Action(way))
            item->trigger();
        else
            w().findChild<QAction *>(way)->trigger();
        QCOMPARE(script().openedUrls, QList<QUrl>{QUrl::fromLocalFile(files.filePath("sivu #1 ä.htm"))});
        QVERIFY(script().messages.isEmpty());
    }

    void previewWithNoDocumentDoesNothing()
    {
        w().mnuSelaimessaClick();
        QVERIFY(script().openedUrls.isEmpty());
    }

    // Yes saves the page and ends the command there, so no URL has been opened after the first
    // call. The second call finds an unmodified page, needs no answer and opens the file.
    void modifiedPageAnsweredYesIsSavedAndNotShownUntilAskedAgain()
    {
        TDocumentWindow *page = openPage("sivu.htm");
        typeInto(page, "<P>");
        script().expectMessage("Vahvista", QMessageBox::Yes);
        w().mnuSelaimessaClick();
        const TestSupport::ShownMessage question = script().messages.first();
        QCOMPARE(question.text, QString("Tiedosto on muuttunut,\r\n Tallennetaanko muutokset?"));
        QCOMPARE(question.icon, QMessageBox::Question);
        QCOMPARE(question.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        QVERIFY(script().openedUrls.isEmpty());
        // The caret of a newly opened page is at the start, so the typed <P> stands ahead of
        // <HTML>.
        QCOMPARE(TestSupport::readBytes(files.filePath("sivu.htm")), QByteArray("<P><HTML>\n</HTML>\n"));
        QVERIFY(!page->RichEdit1->isModified());
        w().mnuSelaimessaClick();
        QCOMPARE(script().openedUrls, QList<QUrl>{QUrl::fromLocalFile(files.filePath("sivu.htm"))});
    }

    // No opens the file as it is on disk, without the typed <P>, and the page in the editor stays
    // modified.
    void modifiedPageAnsweredNoShowsTheFileAsLastSaved()
    {
        TDocumentWindow *page = openPage("sivu.htm");
        typeInto(page, "<P>");
        script().expectMessage("Vahvista", QMessageBox::No);
        w().mnuSelaimessaClick();
        QCOMPARE(script().openedUrls, QList<QUrl>{QUrl::fromLocalFile(files.filePath("sivu.htm"))});
        QCOMPARE(TestSupport::readBytes(files.filePath("sivu.htm")), QByteArray("<HTML>\n</HTML>\n"));
        QVERIFY(page->RichEdit1->isModified());
    }

    // An untouched untitled page gets the question about its name. Once typed into, the page is
    // both modified and untitled, and the question about changes comes first; Cancel there ends
    // the command before the other is reached, hence two messages in all.
    void cancelInEitherQuestionEndsTheCommand()
    {
        TDocumentWindow *page = w().CreateMDIChild(TDocumentWindow::untitledName());
        w().UpdateMenuItems(true);
        script().expectMessage("Nimetön Tiedosto", QMessageBox::Cancel);
        w().mnuSelaimessaClick();
        typeInto(page, "<P>");
        script().expectMessage("Vahvista", QMessageBox::Cancel);
        w().mnuSelaimessaClick();
        QVERIFY(script().openedUrls.isEmpty());
        QCOMPARE(script().messages.size(), 2);
        QVERIFY(page->RichEdit1->isModified());
        QCOMPARE(page->Caption(), TDocumentWindow::untitledName());
    }

    void untitledPageAnsweredYesGoesToSaveAs()
    {
        w().CreateMDIChild(TDocumentWindow::untitledName());
        w().UpdateMenuItems(true);
        script().expectMessage("Nimetön Tiedosto", QMessageBox::Yes);
        // Yes only leads to the save dialog. Rejecting that leaves the page without a file, so
        // nothing may be opened.
        script().expectDialog("dlgTallenna", TestSupport::reject());
        w().mnuSelaimessaClick();
        QCOMPARE(script().messages.first().text, QString("Tiedostolla ei ei ole nimeä,\r\n Tallennetaanko tiedosto?"));
        QVERIFY(script().openedUrls.isEmpty());
    }

    // The shell is asked for a file that does not exist; nothing is reported.
    void untitledPageAnsweredNoAsksTheShellForTheUntitledName()
    {
        w().CreateMDIChild(TDocumentWindow::untitledName());
        w().UpdateMenuItems(true);
        // Makes the scripted shell report failure. The message count stays at one, the question
        // itself, so the failure brings up no box.
        script().shellOpenSucceeds = false;
        script().expectMessage("Nimetön Tiedosto", QMessageBox::No);
        w().mnuSelaimessaClick();
        QCOMPARE(script().openedUrls, QList<QUrl>{QUrl::fromLocalFile(TDocumentWindow::untitledName())});
        QCOMPARE(script().messages.size(), 1);
    }

    // --- Publishing --------------------------------------------------------

    void publishingCallsTheWizardWithNothingFilledIn()
    {
        // The wizard is called once from the menu with no document and once from the button with a
        // page open. Both calls must record the same string: an open page fills in nothing.
        Modules::setDirectory(QStringLiteral(KELMIKO_TEST_FAKE_WEBPOST_DIR));
        w().Action("mmnuJulkaise")->trigger();
        openPage("sivu.htm");
        QTest::mouseClick(w().Button("btnJulkaise"), Qt::LeftButton);
        QCOMPARE(webpostCalls(), QStringList({CallWithNothingFilledIn, CallWithNothingFilledIn}));
        QVERIFY(script().messages.isEmpty());
        // Unloaded when the call returned.
        QVERIFY(!QLibrary(Modules::pathOf("Webpost")).isLoaded());
    }

    // The program's own publishing module loads with everything it needs.
    void theRealModuleLoadsAndHasItsExport()
    {
        Modules::Module module(QStringLiteral("Webpost"));
        QVERIFY2(module.isLoaded(), qPrintable(module.errorString()));
        QVERIFY(module.resolve<void (*)()>("WpPostA"));
    }

    // The real wizard asks through the program's own message box seam, and
    // with no project chosen it offers no folder of its own.
    void theRealWizardAsksThroughTheProgramAndOffersNoFolder()
    {
        QVERIFY(w().ProjectFolder().isEmpty());
        // A starting value the wizard could not give: if the handler never runs, or leaves early,
        // the comparison with the empty string fails.
        QString offered = QStringLiteral("<not shown>");
        script().expectDialog("PublishWizard", TestSupport::reject([&offered](QDialog *dialog) {
            auto *wizard = qobject_cast<QWizard *>(dialog);
            // A failed check in the lambda leaves only the lambda, so the checks after the command
            // have to notice it through the captured variable.
            QVERIFY(wizard);
            offered = dialog->findChild<QLineEdit *>("txtLahdekansio")->text();
            // Queued just before next(), which raises it: the first page does not let go while its
            // folder field is empty.
            TestSupport::Script::instance().expectMessage("Virhe!");
            wizard->next();
        }));
        w().mmnuJulkaiseClick();
        QCOMPARE(offered, QString());
        QCOMPARE(script().messages.size(), 1);
        QCOMPARE(script().messages.first().text, QString("Valitse julkaistava kansio."));
        QVERIFY(!QLibrary(Modules::pathOf("Webpost")).isLoaded());
    }

    // The plan page carries the site check's findings, asked of the program.
    void theRealWizardShowsTheSiteCheckOnItsPlan()
    {
        QVERIFY(QDir().mkpath(files.filePath("sivusto")));
        TestSupport::writeBytes(files.filePath("sivusto/index.htm"), "<HTML>\n<A HREF=\"puuttuu.htm\">x</A>\n</HTML>\n");
        QStringList findings = {"<not shown>"};
        bool shown = false;
        script().expectDialog("PublishWizard", TestSupport::reject([&](QDialog *dialog) {
            auto *wizard = qobject_cast<QWizard *>(dialog);
            // The first next() leaves the folder page, the second the page with the name and the
            // address, and the list is read on the page after that. The address is on this
            // machine, so no outside server is involved.
            dialog->findChild<QLineEdit *>("txtLahdekansio")->setText(files.filePath("sivusto"));
            wizard->next();
            dialog->findChild<QLineEdit *>("txtNimi")->setText("Kotisivut");
            dialog->findChild<QLineEdit *>("txtOsoite")->setText("ftp://127.0.0.1:1");
            wizard->next();
            // The placeholder goes away only once the plan page has been asked for, so a handler
            // that never ran cannot look like a site without findings.
            findings.clear();
            const auto *list = dialog->findChild<QListWidget *>("lbTarkistus");
            for (int row = 0; row < list->count(); ++row)
                findings << list->item(row)->text();
            // isVisibleTo() tells whether the list would show along with the dialog, whatever the
            // state of the dialog's own window.
            shown = list->isVisibleTo(dialog);
        }));
        w().mmnuJulkaiseClick();
        QCOMPARE(findings, QStringList{"index.htm:2: Kohdetta ei löydy: puuttuu.htm"});
        QVERIFY(shown);
    }

    void missingModuleOrExportIsReportedAndNothingCalled_data()
    {
        QTest::addColumn<bool>("withoutExport");
        QTest::newRow("no module") << false;
        QTest::newRow("no export") << true;
    }

    void missingModuleOrExportIsReportedAndNothingCalled()
    {
        QFETCH(bool, withoutExport);
        QTemporaryDir folder;
        // A library that loads but lacks WpPostA is put under the module's name, so loading
        // succeeds and finding the export fails. In the other row the folder stays empty and
        // loading itself fails.
        if (withoutExport)
            QVERIFY(QFile::copy(QStringLiteral(KELMIKO_TEST_PROBE_MODULE_DIR "/KelmikoProbe.so"),
                                folder.filePath("Webpost.so")));
        Modules::setDirectory(folder.path());
        script().expectMessage("Virhe!");
        // The box shows the same text in both cases; only the error output tells them apart, so it
        // is captured around the command.
        const QByteArray reason = standardErrorOf([&] { w().mmnuJulkaiseClick(); });
        const TestSupport::ShownMessage message = script().messages.first();
        QCOMPARE(message.text, QString("MS WebPublishing Wizard ei toimi,\r\nAsenna se!"));
        // The loader's reason goes where whoever installs the program finds it.
        QVERIFY2(reason.contains(withoutExport ? "WpPostA" : "Webpost.so"), reason.constData());
        QCOMPARE(message.icon, QMessageBox::Critical);
        QCOMPARE(message.buttons, QMessageBox::Ok);
        QVERIFY(webpostCalls().isEmpty());
    }
};

// The class with Q_OBJECT is defined in a source file, so its moc output is included at the end,
// where the class is already known.
KELMIKO_TEST_MAIN(tst_Publish)
#include "tst_publish.moc"
