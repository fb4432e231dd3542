#pragma once

// "kelmiko --check-site [--strict] FOLDER": the site check for scripts. Prints
// the problems as "file:line: message" lines on standard output, the file
// named as the folder was given, and ends without a display.
namespace SiteCheckCommand {

inline constexpr char Option[] = "--check-site";

bool isAsked(int argc, char *argv[]);
// 0: nothing to fix; 1: problems printed; 2: the command line or the folder
// was wrong (said on standard error).
int run(int argc, char *argv[]);

} // namespace SiteCheckCommand
