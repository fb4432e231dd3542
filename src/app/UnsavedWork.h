#pragma once

class QApplication;
class TMainForm;

// What the run does so that no unsaved page is lost to a crash or a signal:
// the documents' recovery copies are offered back at the next start, and
// SIGTERM, SIGHUP and SIGINT, and the main window destroyed by the X server,
// end the run as Exit would, without questions, once every unsaved document
// has its copy.
namespace UnsavedWork {

void endRunOnSignals(QApplication *app);
// Asks about each page that an ended run left unsaved, once the window is up.
void offerLeftoversWhenShown(TMainForm *window);
void offerLeftovers(TMainForm *window);
// The run's copies stay for the next start only if their documents are still unsaved.
void endRun();

} // namespace UnsavedWork
