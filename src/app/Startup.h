#pragma once

class QWidget;

// The program's entry: prepares the application object, creates the windows
// in their fixed order and runs the event loop.
namespace Startup {
int run(int argc, char *argv[]);
bool hasDisplay();

// Creates the main window and then every dialog of the run, once, in their
// fixed order. The dialogs are children of the main window and go with it.
// A start makes the dialogs once the main window is on the screen.
void createForms();
void createMainForm();
void createDialogs();

// The splash screen while the program starts; freed and cleared when the
// main window is first shown.
extern QWidget *Splash;
} // namespace Startup
