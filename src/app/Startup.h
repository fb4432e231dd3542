#pragma once

// The program's entry: prepares the application object, creates the windows
// in their fixed order and runs the event loop.
namespace Startup {
int run(int argc, char *argv[]);
bool hasDisplay();
} // namespace Startup
