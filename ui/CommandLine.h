#pragma once

#include <optional>

// What the program answers on its command line without opening the window, in German where the
// locale's messages are German (LC_ALL, LC_MESSAGES, LANG, the first one set) and in English
// otherwise, in UTF-8 whatever the locale's character set.

// --help (or -h) and --version, wherever they are among the arguments; the first of them is
// answered on standard output. Returns the exit code where one was answered; every other argument
// is left to the application object, which takes Qt's own options and ignores the rest.
std::optional<int> answerCommandLine(int argc, char **argv);

// The value the application object takes from the arguments for one of Qt's own options, such as
// "-platform" or "-display" (Qt reads "--platform" as the same), or null where it is not given.
const char *qtOptionValue(int argc, char **argv, const char *option);

// Says on standard error, in one line, that no display answers and where the program looked: the
// X11 display named by -display (displayOption, where not null) or DISPLAY, and WAYLAND_DISPLAY.
void reportNoDisplay(const char *displayOption);
