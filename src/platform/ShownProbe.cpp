#include "ShownProbe.h"

#include <QCoreApplication>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <ctime>

namespace {

long long nanoseconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

class FirstExposure final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow *>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            // Queued: the window paints while the expose is handled, so the
            // report comes after the first picture has gone to the screen.
            QMetaObject::invokeMethod(this, &FirstExposure::report, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void report()
    {
        std::printf("shown %lld\ncpu %lld\n", nanoseconds(CLOCK_MONOTONIC), nanoseconds(CLOCK_PROCESS_CPUTIME_ID));
        std::fflush(stdout);
        if (qgetenv("KELMIKO_REPORT_SHOWN") != "keep-running")
            QCoreApplication::exit(0);
    }
};

} // namespace

namespace ShownProbe {

void report(const char *what)
{
    if (!qEnvironmentVariableIsSet("KELMIKO_REPORT_SHOWN"))
        return;
    std::printf("%s %lld\n", what, nanoseconds(CLOCK_MONOTONIC));
    std::fflush(stdout);
}

void watch(QWidget *window)
{
    if (!qEnvironmentVariableIsSet("KELMIKO_REPORT_SHOWN"))
        return;
    QWindow *handle = window->windowHandle();
    if (!handle)
        return;
    handle->installEventFilter(new FirstExposure(handle));
}

} // namespace ShownProbe
