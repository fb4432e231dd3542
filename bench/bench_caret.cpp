// An idle window with the caret in a very long line: the processor time the
// process spends per second while nothing happens but the caret's blink,
// read over 10 s, in both kinds of document window (word wrap on and off).
// Goal: under 20 ms per second.
#include "editor/ChildWin.h"
#include "editor/stdmdi.h"
#include "platform/TApplication.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <cstdio>
#include <ctime>
#include <memory>

namespace {

double processSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// Milliseconds of processor time per second of an idle window.
double idleCost(TDocumentWindow &window, int seconds)
{
    window.resize(900, 600);
    window.show();
    window.activateWindow();
    window.RichEdit1->setFocus();
    if (!QTest::qWaitForWindowActive(&window))
        std::printf("  (the window never became active: the caret may not blink)\n");
    window.RichEdit1->setCaretPosition(window.RichEdit1->length() / 2);
    QTest::qWait(500);
    const double before = processSeconds();
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < seconds * 1000)
        QTest::qWait(50);
    return (processSeconds() - before) * 1000 / (clock.elapsed() / 1000.0);
}

} // namespace

int main(int argc, char *argv[])
{
    TApplication app(argc, argv);
    const QString line = QStringLiteral("<P>sana toinen kolmas</P>").repeated(5 * 1024 * 1024 / 24);
    std::printf("idle window, caret in a line of %lld characters (goal: under 20 ms per second)\n",
                static_cast<long long>(line.size()));
    {
        TfrmStdmdi plain;
        plain.setDocumentText(line);
        std::printf("  plain window (word wrap on)   %7.1f ms/s\n", idleCost(plain, 10));
    }
    {
        TmdiTxtIkkuna colouring;
        colouring.setDocumentText(line);
        std::printf("  colouring window (no wrap)    %7.1f ms/s\n", idleCost(colouring, 10));
    }
    return 0;
}
