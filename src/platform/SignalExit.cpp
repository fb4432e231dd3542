#include "SignalExit.h"

#include <QObject>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

int g_pipe[2] = {-1, -1};

// Async-signal-safe: one write to a non-blocking pipe, errno left as it was.
void wakeEventLoop(int signal)
{
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
    errno = savedErrno;
}

void setHandler(int signal, void (*handler)(int))
{
    struct sigaction action
    {
    };
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // System calls the signal interrupts go on; a save is not cut short.
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
}

} // namespace

namespace SignalExit {

void install(QObject *context, std::function<void(int signal)> onSignal)
{
    setHandler(SIGXFSZ, SIG_IGN);
    if (g_pipe[0] < 0 && ::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto *notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, context);
    QObject::connect(notifier, &QSocketNotifier::activated, context, [onSignal = std::move(onSignal)] {
        // Signals that came together are answered once.
        unsigned char byte = 0;
        int first = 0;
        while (::read(g_pipe[0], &byte, 1) == 1) {
            if (!first)
                first = byte;
        }
        if (first)
            onSignal(first);
    });
    for (const int signal : {SIGTERM, SIGHUP, SIGINT})
        setHandler(signal, wakeEventLoop);
}

} // namespace SignalExit
