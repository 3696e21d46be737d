#pragma once

#include "commandline/CommandLine.h"

namespace tambri {

struct WindowOptions;

// The window's rows of the command line: the rows `tambri` takes when no other host is chosen.
extern const HostRows kWindowHostRows;

WindowOptions windowOptionsFrom(const CommandLineValues& values);

// A whole session of the program in its window, in the current directory: the window opened
// (or one line saying why it cannot be), the program run until it ends, a failure that ended it
// shown until a key, the last words said should the display go meanwhile. Returns the exit
// status: the run's own, 128 + the signal's number when SIGINT, SIGTERM or SIGHUP ended it, 1
// when no window could be opened.
int runWindow(const WindowOptions& options);

}  // namespace tambri
