/*
 * Prints wall and processor times to standard output, but only while KELMIKO_REPORT_SHOWN is set.
 * report() prints at once under the given name; watch() leaves reportShown to FirstPaint, and that
 * ends the program unless the value is "keep-running".
 */
#include "ShownProbe.h"

#include "FirstPaint.h"

#include <QCoreApplication>
#include <QWidget>

#include <cstdio>
#include <ctime>

namespace {

long long nanoseconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

void reportShown()
{
    std::printf("shown %lld\ncpu %lld\n", nanoseconds(CLOCK_MONOTONIC), nanoseconds(CLOCK_PROCESS_CPUTIME_ID));
    // Standard output to a pipe is buffered in blocks, so the reader would otherwise get the lines
    // late.
    std::fflush(stdout);
    if (qgetenv("KELMIKO_REPORT_SHOWN") != "keep-running")
        QCoreApplication::exit(0);
}

} // namespace

namespace ShownProbe {

void report(const char *what)
{
    if (!qEnvironmentVariableIsSet("KELMIKO_REPORT_SHOWN"))
        return;
    std::printf("%s %lld\ncpu-%s %lld\n", what, nanoseconds(CLOCK_MONOTONIC), what,
                nanoseconds(CLOCK_PROCESS_CPUTIME_ID));
    std::fflush(stdout);
}

void watch(QWidget *window)
{
    if (!qEnvironmentVariableIsSet("KELMIKO_REPORT_SHOWN"))
        return;
    FirstPaint::then(window, reportShown);
}

} // namespace ShownProbe
