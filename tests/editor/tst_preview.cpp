/*
 * Shows the preview tab of colouring windows and checks what is saved, what is written to disk and
 * which address the browser gets. Most tests load a fake browser module that lists the addresses
 * in a property; two load the real module to check its exports and its refusal to start. Changing
 * the current tab starts the preview, which reads the file and not the editor, so an untitled or
 * modified document has to reach the disk first. The module directory is shared by the process, so
 * it is set before each test and put back after it.
 */
#include "support/TestSupport.h"

#include "FakeDocumentHost.h"

#include "editor/ChildWin.h"
#include "editor/WebBrowserModule.h"
#include "platform/AtomicFile.h"
#include "platform/Exceptions.h"
#include "platform/Modules.h"

#include <QFile>
#include <QLabel>
#include <QOpenGLContext>
#include <QTabWidget>
#include <QTemporaryDir>

namespace {

// Gives an empty list both when no browser was made and when it was sent nowhere. A test that
// cares about the difference has to check WebBrowser as well.
QVariantList navigations(const TmdiTxtIkkuna &window)
{
    return window.WebBrowser ? window.WebBrowser->property("navigations").toList() : QVariantList();
}

void type(TRichEdit *editor, const QString &text)
{
    QTest::keyClicks(editor->keyWidget(), text);
}

} // namespace

class tst_Preview : public TestSupport::TestCase
{
    Q_OBJECT

    FakeDocumentHost host;
    // Made in init() and deleted in cleanup(), which also removes the files in it. pathOf() may be
    // called only between the two.
    QTemporaryDir *folder = nullptr;

    QString pathOf(const QString &name) const { return folder->filePath(name); }

private slots:
    void init()
    {
        // This hides the init() of the base class, so it is called by hand, and cleanup() does the
        // same in reverse order.
        TestCase::init();
        host.clear();
        folder = new QTemporaryDir;
        Modules::setDirectory(QStringLiteral(KELMIKO_TEST_FAKE_BROWSER_DIR));
    }

    void cleanup()
    {
        Modules::setDirectory(QStringLiteral(KELMIKO_TEST_MODULE_DIR));
        delete folder;
        TestCase::cleanup();
    }

    void untitledRunsSaveAsAndReturnsToTheCode_data()
    {
        QTest::addColumn<bool>("userSaves");
        QTest::newRow("saved") << true;
        QTest::newRow("cancelled") << false;
    }

    void untitledRunsSaveAsAndReturnsToTheCode()
    {
        QFETCH(bool, userSaves);
        TmdiTxtIkkuna window;
        window.SetCaption(TDocumentWindow::untitledName());
        type(window.RichEdit1, "<P>");
        // The callback refers to local variables of this function. host.clear() drops it before
        // the next test starts.
        host.onSaveAs = [&](TDocumentWindow *w) {
            if (!userSaves)
                return;
            // The caption serves as the file's path, so it is set to the file just written. With
            // the flag cleared too, the next preview has nothing to ask or write.
            w->writeDocumentFile(pathOf("uusi.htm"));
            w->SetCaption(pathOf("uusi.htm"));
            w->RichEdit1->setModified(false);
        };

        // Setting the current tab from code sends the same signal as a click. An untitled document
        // has no file to show, so the host is asked for Save As and the code tab comes back, even
        // when the user saved.
        window.PageControl1->setCurrentWidget(window.TabSheet2);

        QCOMPARE(host.savedAs, QList<TDocumentWindow *>{&window});
        QCOMPARE(window.PageControl1->currentWidget(), window.TabSheet1);
        QVERIFY(navigations(window).isEmpty());

        // Showing the tab again previews the saved file.
        window.PageControl1->setCurrentWidget(window.TabSheet2);
        if (userSaves) {
            QCOMPARE(navigations(window), QVariantList{QUrl::fromLocalFile(pathOf("uusi.htm"))});
            QCOMPARE(window.PageControl1->currentWidget(), window.TabSheet2);
        } else {
            // Still untitled, so showing the tab asks a second time.
            QCOMPARE(host.savedAs.size(), 2);
        }
    }

    // The preview reads the file: it is written as Save writes it, in the
    // document's encoding.
    void modifiedDocumentIsWrittenAndStaysModified_data()
    {
        QTest::addColumn<int>("encoding");
        QTest::addColumn<QByteArray>("written");
        // The editor's "\n" is written as CR LF because the window's line break is CRLF. The page
        // takes 10 bytes here, 12 in UTF-8 and 15 with the mark.
        QTest::newRow("Windows-1252") << int(TextEncoding::Windows1252) << QByteArray("<P>\r\np\xe4iv\xe4");
        QTest::newRow("UTF-8") << int(TextEncoding::Utf8) << QByteArray("<P>\r\np\xc3\xa4iv\xc3\xa4");
        QTest::newRow("UTF-8 with the mark")
            << int(TextEncoding::Utf8WithBom) << QByteArray("\xef\xbb\xbf<P>\r\np\xc3\xa4iv\xc3\xa4");
    }

    void modifiedDocumentIsWrittenAndStaysModified()
    {
        QFETCH(int, encoding);
        QFETCH(QByteArray, written);
        const QString path = pathOf("sivu.htm");
        writeFileAtomically(path, "old");
        TmdiTxtIkkuna window;
        window.SetCaption(path);
        window.lineBreak = LineBreak::CRLF;
        window.encoding = TextEncoding(encoding);
        // Loading leaves the document unmodified; the insertion below is what makes the preview
        // write it.
        window.setDocumentText("<P>\n");
        window.RichEdit1->setCaretPosition(window.RichEdit1->length());
        window.RichEdit1->replaceSelection(QString::fromUtf16(u"päivä"));

        window.PageControl1->setCurrentWidget(window.TabSheet2);

        QCOMPARE(readWholeFile(path), written);
        QCOMPARE(navigations(window), QVariantList{QUrl::fromLocalFile(path)});
        QVERIFY(window.RichEdit1->isModified());
        QCOMPARE(host.panel(3), QString("Muokattu"));
        // The file is written without a save request to the host, so the document still counts as
        // unsaved and closing it would ask.
        QVERIFY(host.saved.isEmpty());
    }

    void unmodifiedDocumentIsOnlyShown()
    {
        const QString path = pathOf("sivu.htm");
        // The disk and the editor differ on purpose: a preview that wrote an unmodified document
        // would replace "on disk".
        writeFileAtomically(path, "on disk");
        TmdiTxtIkkuna window;
        window.SetCaption(path);
        window.setDocumentText("in the editor");

        window.PageControl1->setCurrentWidget(window.TabSheet2);
        window.PageControl1->setCurrentWidget(window.TabSheet1);
        window.PageControl1->setCurrentWidget(window.TabSheet2);

        QCOMPARE(readWholeFile(path), QByteArray("on disk"));
        // Each showing of the tab sends the browser to the file again, so changes made on disk are
        // picked up.
        QCOMPARE(navigations(window).size(), 2);
        QCOMPARE(window.Panel1->findChild<QLabel *>(), nullptr);
    }

    void writeErrorStopsBeforeNavigating()
    {
        TmdiTxtIkkuna window;
        // The folder does not exist, so the file cannot be written. The first preview still
        // navigates, because an unmodified document needs no write.
        window.SetCaption(pathOf("puuttuva/sivu.htm"));
        window.PageControl1->setCurrentWidget(window.TabSheet2);
        QCOMPARE(navigations(window).size(), 1);

        window.PageControl1->setCurrentWidget(window.TabSheet1);
        type(window.RichEdit1, "x");
        // Called directly and not through the tab, because an exception must not pass through Qt's
        // signal handling. The count stays at 1: the write comes before the navigation and stops
        // it.
        QVERIFY_THROWS_EXCEPTION(EFileError, window.ShowPreview());
        QCOMPARE(navigations(window).size(), 1);
        QVERIFY(window.RichEdit1->isModified());
    }

    void missingModuleSaysWhyOnTheTab()
    {
        QTemporaryDir noModules;
        Modules::setDirectory(noModules.path());
        TmdiTxtIkkuna window;
        window.SetCaption(pathOf("sivu.htm"));
        type(window.RichEdit1, "<P>");

        window.PageControl1->setCurrentWidget(window.TabSheet2);

        QCOMPARE(window.WebBrowser, nullptr);
        // The document is modified, yet nothing was written: the module is loaded before the file
        // is touched.
        QVERIFY(!QFile::exists(pathOf("sivu.htm")));
        auto *label = window.Panel1->findChild<QLabel *>("lblEiSelainta");
        QVERIFY(label);
        QVERIFY(label->text().startsWith("Esikatselua ei voi näyttää"));
        QVERIFY2(label->text().contains(noModules.filePath("WebBrowser.so")), qPrintable(label->text()));
        // The loader's own reason, not a guess.
        Modules::Module probe("WebBrowser");
        // Loading the module again from the same empty folder fails for the same reason, which
        // gives the text to look for.
        QVERIFY(label->text().contains(probe.errorString()));
    }

    // The engine would crash this process: the module says why instead.
    // A host that has not made the shared contexts gets the reason from the
    // real module instead of a crash in the engine.
    void realModuleNeedsSharedContexts()
    {
        Modules::setDirectory(QStringLiteral(KELMIKO_TEST_MODULE_DIR));
        Modules::Module module(WebBrowserModule::moduleName);
        QVERIFY2(module.isLoaded(), qPrintable(module.errorString()));
        module.keepLoaded();
        const auto create = module.resolve<WebBrowserModule::CreateFunction>(WebBrowserModule::createSymbol);
        QVERIFY(create);
        // The attribute belongs to the whole process. It is put back before the first check on the
        // result, because a failing check leaves the function at once and later tests would run
        // without it.
        const bool shared = QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts);
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts, false);
        QWidget parent;
        QString error;
        QWidget *browser = create(&parent, &error);
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts, shared);

        QCOMPARE(browser, nullptr);
        QVERIFY2(error.contains("AA_ShareOpenGLContexts"), qPrintable(error));
    }

    // Start-up leaves them to the first preview, before the module is loaded.
    void firstPreviewSharesOpenGLContexts()
    {
        TmdiTxtIkkuna window;
        window.SetCaption(pathOf("sivu.htm"));
        window.PageControl1->setCurrentWidget(window.TabSheet2);

        // The fake module suffices here: the window itself sets the attribute and makes the shared
        // context.
        QVERIFY(window.WebBrowser);
        QVERIFY(QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts));
        QVERIFY(QOpenGLContext::globalShareContext());
    }

    void realModuleExportsTheBrowser()
    {
        Modules::setDirectory(QStringLiteral(KELMIKO_TEST_MODULE_DIR));
        Modules::Module module(WebBrowserModule::moduleName);
        QVERIFY2(module.isLoaded(), qPrintable(module.errorString()));
        // Both functions are looked up but not called, so no browser engine starts in this
        // process.
        QVERIFY(module.resolve<WebBrowserModule::CreateFunction>(WebBrowserModule::createSymbol));
        QVERIFY(module.resolve<WebBrowserModule::NavigateFunction>(WebBrowserModule::navigateSymbol));
        module.keepLoaded();
    }
};

KELMIKO_TEST_MAIN(tst_Preview)
#include "tst_preview.moc"
