// The preview tab: from the click on "Esikatselu" to the page loaded in the
// browser, on a private X server without OpenGL (as on many virtual machines
// and remote desktops) and with the OpenGL the server offers (Mesa's software
// rasteriser under Xvfb). Each run is a fresh process, since the web engine
// starts once per process and its start is part of the first preview.
#include "BenchSupport.h"

#include "core/AtomicFile.h"
#include "editor/ChildWin.h"
#include "platform/Modules.h"
#include "platform/TApplication.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QTabWidget>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>

#include <unistd.h>

namespace {

constexpr int runs = 5;

// One preview in this process: prints "page <ms>", or the reason the tab
// shows instead of a browser.
int previewOnce(int argc, char *argv[])
{
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    TApplication app(argc, argv);
    Modules::setDirectory(QStringLiteral(KELMIKO_MODULE_DIR));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("sivu.htm"));
    const QByteArray page = "<HTML><HEAD><TITLE>Esikatsottava</TITLE></HEAD><BODY><H1>Otsikko</H1></BODY></HTML>";
    writeFileAtomically(path, page);
    TmdiTxtIkkuna window;
    window.SetCaption(path);
    window.setDocumentText(QString::fromLatin1(page));
    window.resize(800, 600);
    window.show();
    Bench::settle();

    QElapsedTimer timer;
    timer.start();
    window.PageControl1->setCurrentWidget(window.TabSheet2);
    while (timer.elapsed() < 120000) {
        if (const QLabel *reason = window.Panel1->findChild<QLabel *>()) {
            std::printf("reason %s\n", qPrintable(reason->text().simplified()));
            return 0;
        }
        if (window.WebBrowser && window.WebBrowser->property("title").toString() == QLatin1String("Esikatsottava")) {
            std::printf("page %.1f\n", timer.nsecsElapsed() / 1e6);
            return 0;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    std::printf("reason no page within 120 s\n");
    return 0;
}

void measure(Bench::ChildSetting &setting, const char *label, const char *program)
{
    std::vector<double> milliseconds;
    for (int run = 0; run < runs; ++run) {
        const QByteArray output = Bench::runChild(QString::fromLocal8Bit(program), {QStringLiteral("--child")},
                                                  setting.environment());
        if (output.isEmpty()) {
            std::printf("%s: the program did not survive the preview\n", label);
            return;
        }
        if (output.startsWith("reason")) {
            std::printf("%s: no page, the tab says: %s", label, output.constData() + 7);
            return;
        }
        milliseconds.push_back(Bench::reported(output, "page"));
    }
    std::printf("%s: click to page %.0f ms (median of %d fresh processes)\n", label, Bench::median(milliseconds), runs);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 1 && std::strcmp(argv[1], "--child") == 0)
        return previewOnce(argc, argv);

    Bench::ChildSetting setting;
    if (!setting.ready())
        return 1;
    setting.environment().remove(QStringLiteral("QT_QUICK_BACKEND"));
    setting.environment().insert(QStringLiteral("QT_XCB_GL_INTEGRATION"), QStringLiteral("none"));
    measure(setting, "Without OpenGL", argv[0]);
    setting.environment().remove(QStringLiteral("QT_XCB_GL_INTEGRATION"));
    measure(setting, "With the X server's OpenGL", argv[0]);
    setting.environment().insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
    measure(setting, "With the X server's OpenGL, Qt Quick drawing in software", argv[0]);
    return 0;
}
