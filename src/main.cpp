#include <cerrno>
#include <csignal>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "files/ReplacingFile.h"
#include "files/ReplacingFileStream.h"
#include "hosts/headless/HeadlessSession.h"
#include "hosts/headless/KeyNotation.h"
#include "hosts/window/DisplayLoss.h"
#include "hosts/window/WindowHost.h"
#include "pc/EmulatedPc.h"
#include "platform/ProgramFlow.h"
#include "program/CommandLine.h"
#include "program/EndingReport.h"
#include "program/ProgramRun.h"

namespace {

using namespace tambri;

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

void report(const std::string& line) { std::cerr << "tambri: " << line << '\n'; }

// The whole keys script; nullopt (after a report) when it cannot be read.
std::optional<std::string> readKeysScript(const std::string& name) {
    if (name == "-") {
        std::ostringstream text;
        text << std::cin.rdbuf();
        if (std::cin.bad()) {
            report("cannot read the keys from standard input");
            return std::nullopt;
        }
        return text.str();
    }
    std::error_code error;
    if (std::filesystem::is_directory(name, error)) {
        report("cannot read keys file " + name + ": " + std::generic_category().message(EISDIR));
        return std::nullopt;
    }
    std::ifstream in(name, std::ios::binary);
    if (!in) {
        report("cannot read keys file " + name + ": " + std::generic_category().message(errno));
        return std::nullopt;
    }
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        report("cannot read keys file " + name);
        return std::nullopt;
    }
    return text;
}

// Writes one output of a headless run; false (after a report) when it cannot be written.
bool writeOutput(const std::filesystem::path& path, const std::string& content) {
    try {
        ReplacingFile::writeWhole(path, content);
        return true;
    } catch (const std::system_error& error) {
        report("cannot write " + path.string() + ": " + error.what());
        return false;
    }
}

std::string joinedLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + '\n';
    return text;
}

int runHeadless(const CommandLine& line) {
    std::vector<KeyText> keys;
    if (line.keysFile) {
        const std::optional<std::string> script = readKeysScript(*line.keysFile);
        if (!script) return kExitUsage;
        try {
            keys = parseKeyNotation(*script);
        } catch (const KeyNotationError& error) {
            const std::string name = *line.keysFile == "-" ? "standard input" : *line.keysFile;
            report("keys file " + name + ", position " + std::to_string(error.position()) + ": " + error.what());
            return kExitUsage;
        }
    }

    std::optional<ReplacingFile> traceFile;
    std::optional<ReplacingFileStream> trace;
    if (line.traceFile) {
        try {
            traceFile.emplace(*line.traceFile);
        } catch (const std::system_error& error) {
            report("cannot write trace file " + *line.traceFile + ": " + error.what());
            return kExitUsage;
        }
        trace.emplace(*traceFile);
    }

    HeadlessSession session(std::move(keys), std::filesystem::current_path(), trace ? &*trace : nullptr);
    const RunOutcome outcome = session.run();
    if (!outcome.failureReport.empty()) std::cerr << outcome.failureReport << '\n';

    bool written = true;
    if (traceFile) {
        try {
            trace->flush();
            traceFile->commit();
        } catch (const std::system_error& error) {
            report("cannot write trace file " + *line.traceFile + ": " + error.what());
            written = false;
        }
    }
    if (line.screenFile) written = writeOutput(*line.screenFile, joinedLines(session.screenLines())) && written;
    if (line.pixelsFile) written = writeOutput(*line.pixelsFile, session.pixelDigits()) && written;
    if (line.pngFile) {
        try {
            session.writePng(*line.pngFile);
        } catch (const std::exception& error) {
            report(error.what());
            written = false;
        }
    }
    if (!written && outcome.exitStatus == 0) return kExitFailure;
    return outcome.exitStatus;
}

// The status of a run in the window: the run's own, unless SIGINT, SIGTERM or SIGHUP ended it,
// which gives 128 + the signal's number as a shell does for a process a signal ended, so that
// a script can tell an interrupted run from a finished one.
int windowExitStatus(const RunOutcome& outcome, int endingSignal) {
    if (outcome.reason == EndReason::WindowClosed && endingSignal != 0) return 128 + endingSignal;
    return outcome.exitStatus;
}

int runWindow(const CommandLine& line) {
    WindowOptions options;
    if (line.scaleGiven) options.scale = line.scale;
    options.scaleGiven = line.scaleGiven;
    options.fullscreen = line.fullscreen;
    options.shape = line.squarePixels ? PixelShape::Square : PixelShape::Monitor;
    options.volume_percent = line.volume_percent;
    options.mute = line.mute;
    options.screenshotDirectory = std::filesystem::current_path();
    std::optional<WindowHost> host;
    try {
        host.emplace(options);
    } catch (const WindowUnavailable& error) {
        report("cannot open a window (" + std::string(error.what()) + "); try --headless");
        return kExitFailure;
    }
    EmulatedPc pc(*host, std::filesystem::current_path());
    // Made after the PC and so forgotten before it goes: the display may still be lost while
    // the window is taken down, after the PC.
    const LastWords lastWords([&pc] {
        // As when the window is closed: a file being written keeps what was written.
        try {
            pc.closeAllFiles();
        } catch (const Failure& failure) {
            std::cerr << failureReport(failure) << '\n';
        }
        report("the display went away; the program has ended");
    });
    const RunOutcome outcome = runUntilEnd(pc, pc);
    if (outcome.failure) {
        // Shown in the window until a key or the close button, so that a person who started
        // the program from a desktop sees why it ended; then reported as in a terminal.
        try {
            showEndingReport(pc, *outcome.failure);
            pc.waitKey();
        } catch (const SessionEnd&) {
        } catch (const Failure&) {
        }
    }
    const int status = windowExitStatus(outcome, host->endingSignal());
    // The files are closed: a display lost from here on only ends the process a little early.
    endQuietlyWhenTheDisplayIsLost(status);
    if (!outcome.failureReport.empty()) std::cerr << outcome.failureReport << '\n';
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    // A file-size limit must become the disk-full failure the program handles, not a kill.
    std::signal(SIGXFSZ, SIG_IGN);

    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    CommandLine line;
    try {
        line = parseCommandLine(arguments);
    } catch (const CommandLineError& error) {
        report(std::string(error.what()) + " (see tambri --help)");
        return kExitUsage;
    }

    try {
        switch (line.action) {
        case CommandLine::Action::Help:
            std::cout << usageText();
            return 0;
        case CommandLine::Action::Version:
            std::cout << "tambri " TAMBRI_VERSION "\n";
            return 0;
        case CommandLine::Action::Headless:
            return runHeadless(line);
        case CommandLine::Action::Window:
            return runWindow(line);
        }
    } catch (const std::exception& error) {
        report("internal error: " + std::string(error.what()));
    }
    return kExitFailure;
}
