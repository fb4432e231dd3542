#pragma once

class QWidget;

// For measuring start-up (bench/bench_startup.cpp). With the environment
// variable KELMIKO_REPORT_SHOWN set, the first time `window` is on the screen
// and painted, two lines are written to standard output, "shown <ns>" with
// the CLOCK_MONOTONIC time and "cpu <ns>" with the processor time the process
// has used so far, and the event loop is told to end, as a normal exit; with
// the value "keep-running" the run goes on (for tests that look at the
// running program). Without the variable it does nothing. Call it after show().
namespace ShownProbe {
void watch(QWidget *window);
// With the variable set, writes "<what> <ns>" on the same clock now, and
// "cpu-<what> <ns>" with the processor time so far: for a window the caller
// knows to be on the screen already (the splash), or work done after it.
void report(const char *what);
} // namespace ShownProbe
