#include "hosts/window/WindowRun.h"

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "files/WorkFolder.h"
#include "hosts/window/DisplayLoss.h"
#include "hosts/window/WindowHost.h"
#include "pc/EmulatedPc.h"
#include "platform/Failure.h"
#include "platform/ProgramFlow.h"
#include "program/EndingReport.h"
#include "program/ProgramRun.h"
#include "sound/SquareWave.h"

namespace tambri {

namespace {

constexpr int kExitFailure = 1;

constexpr OptionRow kRows[] = {
    {.name = "--desktop",
     .help = "keep the files in TAMBRI in the home folder, made at the first start\n"
             "(what the desktop's menu starts)",
     .excludes = "--folder"},
    {.name = "--scale",
     .kind = OptionKind::Number,
     .valueName = "N",
     .least = 1,
     .most = 8,
     .help = "each of the PC's 200 lines is N rows high in the opening window (1 to 8;\n"
             "by default the largest up to 4 that fits the screen); never less than\n"
             "the smallest picture that keeps every pixel column, 640x480"},
    {.name = "--fullscreen", .help = "fill the screen (Alt+Enter switches)"},
    {.name = "--square-pixels",
     .help = "square pixels in the 320x200 mode, a 16:10 picture, instead of the\n"
             "4:3 of a PC monitor"},
    {.name = "--volume",
     .kind = OptionKind::Number,
     .valueName = "N",
     .least = 0,
     .most = 100,
     .help = "the speaker's loudness, 0 to 100 (default 50)"},
    {.name = "--mute", .help = "no sound"},
};

constexpr std::string_view kNotes =
    "  Ctrl+F5 writes a screenshot into the program's folder: tambri-NNNN.png at the\n"
    "  mode's own resolution and tambri-NNNN-1600x1200.png as a 4:3 monitor shows it.\n";

constexpr std::string_view kClosingPrompt = "Press any key to close the window.";

int run(const CommandLineValues& values) { return runWindow(windowOptionsFrom(values)); }

void report(const std::string& line) { std::cerr << "tambri: " << line << '\n'; }

// A folder the program cannot work in, said in the window too, until a key or the window's
// closing: a person who started the program from a desktop would otherwise see nothing.
void showFolderProblem(WindowHost& host, const std::string& problem) {
    try {
        // A PC with no folder at all: it only shows the report.
        EmulatedPc screen(host, std::filesystem::path());
        showReport(screen, "The program cannot start: its folder cannot be used.", problem, kClosingPrompt);
        screen.waitKey();
    } catch (const SessionEnd&) {
    }
}

// The status of a run in the window: the run's own, unless SIGINT, SIGTERM or SIGHUP ended it,
// which gives 128 + the signal's number as a shell does for a process a signal ended, so that
// a script can tell an interrupted run from a finished one.
int windowExitStatus(const RunOutcome& outcome, int endingSignal) {
    if (outcome.reason == EndReason::Closed && endingSignal != 0) return 128 + endingSignal;
    return outcome.exitStatus;
}

}  // namespace

constinit const HostRows kWindowHostRows = {{}, "window", "Window:", kRows, kNotes, run};

WindowOptions windowOptionsFrom(const CommandLineValues& values) {
    WindowOptions options;
    options.scaleGiven = values.has("--scale");
    options.scale = values.number("--scale", options.scale);
    options.fullscreen = values.has("--fullscreen");
    options.shape = values.has("--square-pixels") ? PixelShape::Square : PixelShape::Monitor;
    options.volume_percent = values.number("--volume", options.volume_percent);
    options.mute = values.has("--mute");
    if (const std::optional<std::string> folder = values.text("--folder")) options.folder = *folder;
    options.desktop = values.has("--desktop");
    return options;
}

int runWindow(const WindowOptions& options) {
    std::optional<WindowHost> host;
    try {
        host.emplace(options);
    } catch (const WindowUnavailable& error) {
        report("cannot open a window (" + std::string(error.what()) + "); try --headless");
        return kExitFailure;
    }
    std::filesystem::path folder = std::filesystem::current_path();
    const bool named = options.folder || options.desktop;
    if (named) {
        try {
            folder = workFolder(options.desktop ? desktopFolder() : *options.folder);
        } catch (const FolderUnavailable& problem) {
            report(problem.what());
            showFolderProblem(*host, problem.what());
            return kExitFailure;
        }
    }
    host->workIn(folder, named);
    EmulatedPc pc(*host, folder);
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
        // the program from a desktop sees why it ended; then reported as in a terminal. The
        // files are closed already: a failure here, or the window closed, changes nothing.
        try {
            showEndingReport(pc, *outcome.failure, kClosingPrompt);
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

}  // namespace tambri
