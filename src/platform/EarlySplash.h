#pragma once

// The splash picture that the launcher (launcher.cpp) puts on the X display
// while this program loads. The write end of a pipe to the process that
// keeps it comes across exec as an open file descriptor named in
// KELMIKO_EARLY_SPLASH_FD; closing it takes the picture off the screen.
namespace EarlySplash {

// Takes the pipe over, if there is one: no program started from here
// inherits it. Call first thing at start-up.
void adopt();

// Takes the early picture off the screen; once the splash screen is up, or
// before anything else must be seen. Later calls do nothing.
void close();

bool isShown();

} // namespace EarlySplash
