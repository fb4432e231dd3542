// The real browser module shows the page at the document's path. Qt WebEngine
// starts in this process, so this lives apart from the quick preview tests.
#include "support/TestSupport.h"

#include "FakeDocumentHost.h"

#include "editor/ChildWin.h"
#include "platform/AtomicFile.h"
#include "platform/Modules.h"

#include <QFileInfo>
#include <QLabel>
#include <QTabWidget>
#include <QTemporaryDir>

#include <unistd.h>

namespace {

// As the program's start-up does, before the application object exists; the
// window makes the shared OpenGL contexts itself.
const struct SandboxForRoot
{
    SandboxForRoot()
    {
        if (geteuid() == 0)
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }
} g_sandboxForRoot;

} // namespace

class tst_WebBrowser : public TestSupport::TestCase
{
    Q_OBJECT

    FakeDocumentHost host;

private slots:
    void previewShowsTheSavedPage()
    {
        // Where Qt WebEngine is not installed the module is not built: nothing to show with.
        if (!QFileInfo::exists(Modules::pathOf(QStringLiteral("WebBrowser"))))
            QSKIP("Qt WebEngine is not installed, so the browser module was not built");
        QTemporaryDir folder;
        const QString path = folder.filePath("sivu.htm");
        writeFileAtomically(path, "<HTML><HEAD><TITLE>Vanha</TITLE></HEAD></HTML>");
        TmdiTxtIkkuna window;
        window.SetCaption(path);
        window.setDocumentText("<HTML><HEAD><TITLE>Vanha</TITLE></HEAD></HTML>");
        window.resize(400, 300);
        window.show();

        window.PageControl1->setCurrentWidget(window.TabSheet2);
        QVERIFY2(window.WebBrowser, qPrintable(window.Panel1->findChild<QLabel *>()
                                                   ? window.Panel1->findChild<QLabel *>()->text()
                                                   : QString()));
        QTRY_COMPARE_WITH_TIMEOUT(window.WebBrowser->property("title").toString(), QString("Vanha"), 60000);

        // The unsaved edit is what the browser shows next.
        window.PageControl1->setCurrentWidget(window.TabSheet1);
        window.RichEdit1->setCaretPosition(19);
        window.RichEdit1->replaceSelection("Uusi ");
        window.PageControl1->setCurrentWidget(window.TabSheet2);
        QTRY_COMPARE_WITH_TIMEOUT(window.WebBrowser->property("title").toString(), QString("Uusi Vanha"), 60000);
        QVERIFY(window.RichEdit1->isModified());
    }
};

KELMIKO_TEST_MAIN(tst_WebBrowser)
#include "tst_webbrowser.moc"
