#pragma once

#include <optional>
#include <string>

#include "commandline/CommandLine.h"

namespace tambri {

// What `tambri --headless` is asked for: the keys script ("-" is standard input) and the files
// to write when the run has ended.
struct HeadlessOptions {
    std::optional<std::string> folder;  // the program's files; nullopt for the current directory
    std::optional<std::string> keysFile;
    std::optional<std::string> traceFile;
    std::optional<std::string> screenFile;
    std::optional<std::string> pixelsFile;
    std::optional<std::string> pngFile;
};

// The headless host's rows of the command line, and the key notation it reads.
extern const HostRows kHeadlessHostRows;

HeadlessOptions headlessOptionsFrom(const CommandLineValues& values);

// A whole headless run in the current directory: reads the keys, runs the program, writes the
// trace and the outputs. Returns the exit status: the run's, 1 when an output could not be
// written, 2 when the keys could not be read.
int runHeadless(const HeadlessOptions& options);

}  // namespace tambri
