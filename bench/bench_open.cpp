// Opening a 20 MB page of 400,000 lines in the running program on a private X
// server, in both kinds of document window: the time from the open call until
// the document window is shown and the program idle, and the memory it takes
// above the program with no document. The same page in UTF-8 beside it, and
// for comparison the Windows-1252 file read into a bare QPlainTextEdit. Each
// opening runs in a child process of its own, so every figure starts from the
// same fresh program.
#include "BenchSupport.h"

#include "app/Main.h"
#include "app/Startup.h"
#include "core/TRegistry.h"
#include "core/TextFile.h"
#include "editor/TDocumentWindow.h"
#include "platform/TApplication.h"
#include "settings/SettingsKey.h"

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QWindow>

#include <cstring>
#include <functional>

namespace {

constexpr int lineCount = 400'000;
constexpr int runs = 3;

// 50 bytes a line with its CRLF, letters outside ASCII on every line.
QByteArray makePage()
{
    QByteArray page;
    page.reserve(qsizetype(lineCount) * 50);
    for (int i = 0; i < lineCount; ++i) {
        QByteArray line = "<TR><TD>Hyv\xe4\xe4 p\xe4iv\xe4\xe4 <B>" + QByteArray::number(i) + "</B></TD></TR>";
        page += line.leftJustified(48, ' ') + "\r\n";
    }
    return page;
}

// Forgets the highest resident size so far, so VmHWM tells this opening's peak.
bool resetPeakMemory()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    return clearRefs.open(QIODevice::WriteOnly) && clearRefs.write("5") == 1;
}

// The window to open in: the program's main window, or for comparison a
// bare Qt editor given the same decoded text, Qt's own floor.
struct Opening
{
    QWidget *window;
    std::function<bool()> open; // true when the right kind of window opened
};

Opening programOpening(bool colouring, const QString &path)
{
    {
        TRegistry registry;
        registry.OpenKey(SettingsKey::Path, true);
        registry.WriteBool(SettingsKey::Msie, colouring);
        registry.CloseKey();
    }
    Startup::createForms();
    return {MainForm, [colouring, path] {
                MainForm->OpenFile(path, false);
                const TDocumentWindow *document = MainForm->ActiveDocument();
                return document && document->isColouring() == colouring;
            }};
}

Opening bareEditorOpening(const QString &path)
{
    auto *editor = new QPlainTextEdit;
    editor->resize(490, 287);
    return {editor, [editor, path] {
                editor->setPlainText(readTextFile(path).text);
                return true;
            }};
}

// The child: the program as it starts (or the bare editor), then one opening.
int openInChild(int argc, char *argv[], const QString &kind, const QString &path)
{
    TApplication app(argc, argv);
    const Opening opening = kind == QLatin1String("bare") ? bareEditorOpening(path)
                                                          : programOpening(kind == QLatin1String("colouring"), path);
    opening.window->show();
    while (!opening.window->windowHandle()->isExposed())
        QCoreApplication::eventDispatcher()->processEvents(QEventLoop::WaitForMoreEvents);
    Bench::settle();

    const long emptyKilobytes = Bench::statusKilobytes("VmRSS");
    const bool peakReset = resetPeakMemory();
    QElapsedTimer timer;
    timer.start();
    const long long processorAtStart = Bench::nanoseconds(CLOCK_PROCESS_CPUTIME_ID);
    const bool rightKind = opening.open();
    Bench::settle();
    const double seconds = timer.nsecsElapsed() / 1e9;
    const double processorSeconds = (Bench::nanoseconds(CLOCK_PROCESS_CPUTIME_ID) - processorAtStart) / 1e9;
    const long afterKilobytes = Bench::statusKilobytes("VmRSS");
    const long peakKilobytes = Bench::statusKilobytes("VmHWM");

    const TDocumentWindow *document = MainForm ? MainForm->ActiveDocument() : nullptr;
    const bool utf8 = document && document->encoding == TextEncoding::Utf8;
    std::printf("seconds %f\nprocessor %f\nempty %ld\nafter %ld\npeak %ld\npeakreset %d\nrightkind %d\nutf8 %d\n",
                seconds, processorSeconds, emptyKilobytes, afterKilobytes, peakKilobytes, int(peakReset),
                int(rightKind), int(utf8));
    std::fflush(stdout);
    // The run ends here without the close and store work of a normal exit.
    std::_Exit(0);
}

struct Kind
{
    const char *label;
    const char *argument;
    bool utf8; // the page in UTF-8
    std::vector<double> seconds, processorSeconds, afterMegabytes, peakMegabytes;
};

bool openOnce(Kind &kind, const QString &page, const QProcessEnvironment &environment)
{
    const QByteArray output = Bench::runChild(QCoreApplication::applicationFilePath(),
                                              {QStringLiteral("--child"), QString::fromLatin1(kind.argument), page},
                                              environment);
    const double seconds = Bench::reported(output, "seconds");
    if (seconds < 0 || Bench::reported(output, "rightkind") != 1 || Bench::reported(output, "utf8") != kind.utf8) {
        std::fprintf(stderr, "the %s window did not open:\n%s\n", kind.label, output.constData());
        return false;
    }
    if (Bench::reported(output, "peakreset") != 1)
        std::fprintf(stderr, "note: the peak could not be reset; it counts from the program's start\n");
    const double empty = Bench::reported(output, "empty");
    kind.seconds.push_back(seconds);
    kind.processorSeconds.push_back(Bench::reported(output, "processor"));
    kind.afterMegabytes.push_back((Bench::reported(output, "after") - empty) / 1024);
    kind.peakMegabytes.push_back((Bench::reported(output, "peak") - empty) / 1024);
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 4 && std::strcmp(argv[1], "--child") == 0)
        return openInChild(argc, argv, QString::fromLatin1(argv[2]), QString::fromLocal8Bit(argv[3]));

    QCoreApplication app(argc, argv);
    Bench::ChildSetting setting;
    if (!setting.ready())
        return 1;
    const QProcessEnvironment &environment = setting.environment();
    const QString page = setting.filePath(QStringLiteral("suuri.html"));
    const QString utf8Page = setting.filePath(QStringLiteral("suuri-utf8.html"));
    const QByteArray bytes = makePage();
    const QByteArray utf8Bytes = decodeTextFile(bytes).text.replace(QLatin1Char('\n'), QStringLiteral("\r\n")).toUtf8();
    for (const auto &[path, content] : {std::pair(page, bytes), std::pair(utf8Page, utf8Bytes)}) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }

    Kind kinds[] = {{"plain window", "plain", false, {}, {}, {}, {}},
                    {"plain, UTF-8", "plain", true, {}, {}, {}, {}},
                    {"colouring window", "colouring", false, {}, {}, {}, {}},
                    {"colouring, UTF-8", "colouring", true, {}, {}, {}, {}},
                    {"bare QPlainTextEdit", "bare", false, {}, {}, {}, {}}};
    // Taking turns spreads the machine's other load over every kind.
    for (int run = 0; run < runs; ++run) {
        for (Kind &kind : kinds) {
            if (!openOnce(kind, kind.utf8 ? utf8Page : page, environment))
                return 1;
        }
    }
    std::printf("Opening a page of %d lines, %.1f MB, until shown and idle, under Xvfb, median of %d\n"
                "(goals: under 1.5 s; under 200 MB above the program with no document):\n",
                lineCount, bytes.size() / 1e6, runs);
    for (const Kind &kind : kinds) {
        std::printf("  %-20s %6.3f s (processor %6.3f s); memory above the empty program: %6.1f MB after, %6.1f MB "
                    "at the peak\n",
                    kind.label, Bench::median(kind.seconds), Bench::median(kind.processorSeconds),
                    Bench::median(kind.afterMegabytes), Bench::median(kind.peakMegabytes));
    }
    std::printf("The same text in UTF-8 (%.1f MB) against Windows-1252, time to open (goal: at most 1.1):\n",
                utf8Bytes.size() / 1e6);
    for (int windows1252 : {0, 2}) {
        const Kind &kind = kinds[windows1252];
        const Kind &utf8 = kinds[windows1252 + 1];
        std::printf("  %-20s %5.2f (processor %5.2f)\n", kind.label,
                    Bench::median(utf8.seconds) / Bench::median(kind.seconds),
                    Bench::median(utf8.processorSeconds) / Bench::median(kind.processorSeconds));
    }
    return 0;
}
