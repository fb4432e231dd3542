#pragma once

#include <functional>

class QObject;

// Ends the run cleanly when the system asks it to: SIGTERM (a shutdown, a
// logout), SIGHUP (a closed terminal) and SIGINT (Ctrl+C). The signal handler
// itself only writes one byte to a pipe, which is all it may safely do; the
// event loop reads the pipe and runs `onSignal` there like any other handler.
//
// Also ignores SIGXFSZ, so that a file grown past the size limit fails its
// write (EFBIG), which the saving code reports, instead of ending the run.
namespace SignalExit {
void install(QObject *context, std::function<void(int signal)> onSignal);
} // namespace SignalExit
