// The recovery copy of a big page: how far writing it raises the process's
// peak memory above the idle figure, and how long it holds the event loop at
// a time. A 20 MB page of short lines and a 5 MB page on one line, each in a
// colouring window, one key typed, then the copy written as the program
// writes it after the pause. Goals: the peak rises at most 10 % of the idle
// figure; no hold longer than 50 ms.
#include "editor/ChildWin.h"
#include "editor/DocumentRecovery.h"
#include "editor/TagColouring.h"
#include "platform/RecoveryStore.h"
#include "platform/TApplication.h"

#include "BenchSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

QString manyLines()
{
    return QStringLiteral("<TR><TD>Hyvää päivää <B>rivi</B></TD></TR>   \n").repeated(438'098);
}

QString oneLine()
{
    return QStringLiteral("<td class=\"x\">Hyvää päivää</td>").repeated(5'000'000 / 32);
}

// Starts the peak-memory figure over from the present one.
void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1)
        std::printf("  (the peak could not be reset: the figures below count from the start)\n");
}

bool copyWritten()
{
    const QString folder = Recovery::Session::currentFolder();
    return !folder.isEmpty() && !QDir(folder).entryList({QStringLiteral("*")}, QDir::Files).isEmpty();
}

void measure(const char *name, const QString &text)
{
    TmdiTxtIkkuna window;
    window.resize(900, 600);
    window.show();
    window.setDocumentText(text);
    Bench::settle();
    // The first key with the copy held back, for the idle figure of an
    // edited page; the second one lets the copy go at once.
    DocumentRecovery::setDelay(std::chrono::hours(1));
    insertIntoDocument(&window, QStringLiteral("x"));
    Bench::settle();
    const long idle = Bench::statusKilobytes("VmRSS");
    resetPeak();
    DocumentRecovery::setDelay(std::chrono::milliseconds(0));
    insertIntoDocument(&window, QStringLiteral("y"));

    // A timer due every millisecond: the longest gap between its turns is
    // the longest a key press could have waited.
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 longest = 0;
    QTimer tick;
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    last = clock.nsecsElapsed();
    tick.start();
    while (!copyWritten() && clock.elapsed() < 60'000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const double seconds = clock.nsecsElapsed() / 1e9;
    tick.stop();
    const long peak = Bench::statusKilobytes("VmHWM");
    std::printf("  %-22s idle %6.1f MB, peak while writing %6.1f MB (+%4.1f %%), longest hold %6.1f ms, "
                "written after %.2f s%s\n",
                name, idle / 1024.0, peak / 1024.0, 100.0 * (peak - idle) / idle, longest / 1e6, seconds,
                copyWritten() ? "" : " (NOT WRITTEN)");
    window.setDocumentText(QString());
    Recovery::Session::end();
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir state;
    qputenv("XDG_STATE_HOME", state.path().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication app(argc, argv);
    std::printf("recovery copy of a big page after one key (goals: peak +<= 10 %% of idle, hold <= 50 ms)\n");
    measure("20 MB of short lines", manyLines());
    measure("5 MB on one line", oneLine());
    return 0;
}
