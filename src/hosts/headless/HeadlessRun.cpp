/*
 * Carries out a headless run from its command line: it settles the folder, reads and parses the
 * keys script, opens the trace, runs a HeadlessSession, and then writes each output that was asked
 * for. Every problem is reported on standard error after "tambri: ". Problems with the keys or
 * with opening the trace stop the run before it starts, with status 2, and an unusable folder
 * stops it with status 1. The trace stream is flushed and its file committed only after the run
 * has ended, and the screen, pixel and PNG outputs are written after that from the session's final
 * display.
 */
#include "hosts/headless/HeadlessRun.h"

#include <cerrno>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <system_error>
#include <utility>
#include <vector>

#include "files/ReplacingFile.h"
#include "files/ReplacingFileStream.h"
#include "files/WorkFolder.h"
#include "hosts/headless/HeadlessSession.h"
#include "hosts/headless/KeyNotation.h"

namespace tambri {

namespace {

// Status for a folder that cannot be used, or for an output that could not be written after a run
// that itself succeeded.
constexpr int kExitFailure = 1;
// Status for keys that cannot be read or parsed, and for a trace file that cannot be opened.
constexpr int kExitUsage = 2;

// The options this host adds, each naming a file; kHeadlessHostRows pairs them with kNotes and
// run.
constexpr OptionRow kRows[] = {
    {.name = "--keys",
     .kind = OptionKind::Text,
     .valueName = "FILE",
     .help = "the keys to type, in key notation; - reads standard input"},
    {.name = "--trace", .kind = OptionKind::Text, .valueName = "FILE", .help = "what happened, as JSON Lines"},
    {.name = "--screen",
     .kind = OptionKind::Text,
     .valueName = "FILE",
     .help = "the final text screen, 25 lines of UTF-8"},
    {.name = "--pixels",
     .kind = OptionKind::Text,
     .valueName = "FILE",
     .help = "the final graphics screen, 200 lines of 320 digits (empty in text)"},
    {.name = "--png", .kind = OptionKind::Text, .valueName = "FILE", .help = "the final screen as a picture"},
};

// Help text shown after the options, describing the notation parseKeyNotation reads.
constexpr std::string_view kNotes =
    "\n"
    "Key notation: each character stands for itself and a line break is Enter; {Name} is a\n"
    "named key and {Name N} that key N times: Enter, Esc, Backspace, Tab, Up, Down, Left,\n"
    "Right, Home, End, PgUp, PgDn, Ins, Del, F1 to F10; {{ is a {.\n";

int run(const CommandLineValues& values) { return runHeadless(headlessOptionsFrom(values)); }

void report(const std::string& line) { std::cerr << "tambri: " << line << '\n'; }

// The whole keys script; nullopt (after a report) when it cannot be read.
std::optional<std::string> readKeysScript(const std::string& name) {
    // "-" reads standard input to its end. Only a bad stream counts as failure, so an empty input
    // is an empty script and gives no keys.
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
    // A directory is refused before any open, with the message for EISDIR. If the check itself
    // fails, `error` is ignored and the open below decides.
    if (std::filesystem::is_directory(name, error)) {
        report("cannot read keys file " + name + ": " + std::generic_category().message(EISDIR));
        return std::nullopt;
    }
    std::ifstream in(name, std::ios::binary);
    if (!in) {
        // The reason is whatever errno the failed open left.
        report("cannot read keys file " + name + ": " + std::generic_category().message(errno));
        return std::nullopt;
    }
    // Binary mode keeps CR LF as it is, and the parser counts that pair as one Enter.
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
        // Only std::system_error from writeWhole is caught and reported; anything else propagates.
        ReplacingFile::writeWhole(path, content);
        return true;
    } catch (const std::system_error& error) {
        report("cannot write " + path.string() + ": " + error.what());
        return false;
    }
}

// Every line, the last one included, ends with '\n'; an empty list gives empty text.
std::string joinedLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + '\n';
    return text;
}

}  // namespace

constinit const HostRows kHeadlessHostRows = {
    "--headless", "headless run", "Headless runs (nothing is shown, heard or waited for):", kRows, kNotes, run};

HeadlessOptions headlessOptionsFrom(const CommandLineValues& values) {
    return {values.text("--folder"),
            values.text("--keys"),
            values.text("--trace"),
            values.text("--screen"),
            values.text("--pixels"),
            values.text("--png")};
}

int runHeadless(const HeadlessOptions& options) {
    // Without --folder the current directory is used as it is. A named folder goes through
    // workFolder, and its FolderUnavailable ends the run before the keys are read.
    std::filesystem::path folder = std::filesystem::current_path();
    if (options.folder) {
        try {
            folder = workFolder(*options.folder);
        } catch (const FolderUnavailable& problem) {
            report(problem.what());
            return kExitFailure;
        }
    }
    std::vector<KeyText> keys;
    // With no keys file the list stays empty, so the first key the program waits for ends the
    // session with KeysExhausted.
    if (options.keysFile) {
        const std::optional<std::string> script = readKeysScript(*options.keysFile);
        if (!script) return kExitUsage;
        try {
            keys = parseKeyNotation(*script);
        } catch (const KeyNotationError& error) {
            // The position is the byte offset in the script where parseKeyNotation found the
            // problem.
            const std::string name = *options.keysFile == "-" ? "standard input" : *options.keysFile;
            report("keys file " + name + ", position " + std::to_string(error.position()) + ": " + error.what());
            return kExitUsage;
        }
    }

    // traceFile owns the file and trace is the stream over it. trace is declared second, so it is
    // destroyed first.
    std::optional<ReplacingFile> traceFile;
    std::optional<ReplacingFileStream> trace;
    if (options.traceFile) {
        try {
            traceFile.emplace(*options.traceFile);
        } catch (const std::system_error& error) {
            report("cannot write trace file " + *options.traceFile + ": " + error.what());
            return kExitUsage;
        }
        trace.emplace(*traceFile);
    }

    // A null stream makes HeadlessHost record nothing.
    HeadlessSession session(std::move(keys), folder, trace ? &*trace : nullptr);
    const RunOutcome outcome = session.run();
    // The run's failure report is printed as it is, without the "tambri: " prefix.
    if (!outcome.failureReport.empty()) std::cerr << outcome.failureReport << '\n';

    bool written = true;
    // Flush must come before commit so that the whole trace is in the file being committed. A
    // failure in either only marks the outputs as unwritten.
    if (traceFile) {
        try {
            trace->flush();
            traceFile->commit();
        } catch (const std::system_error& error) {
            report("cannot write trace file " + *options.traceFile + ": " + error.what());
            written = false;
        }
    }
    // Each output is tried even after an earlier one failed; "&& written" keeps that earlier
    // failure.
    if (options.screenFile) written = writeOutput(*options.screenFile, joinedLines(session.screenLines())) && written;
    if (options.pixelsFile) written = writeOutput(*options.pixelsFile, session.pixelDigits()) && written;
    // Any std::exception from rendering or writing the PNG is reported with its own message.
    if (options.pngFile) {
        try {
            session.writePng(*options.pngFile);
        } catch (const std::exception& error) {
            report(error.what());
            written = false;
        }
    }
    // A failed output turns a successful run into status 1; a non-zero status from the run itself
    // is returned unchanged.
    if (!written && outcome.exitStatus == 0) return kExitFailure;
    return outcome.exitStatus;
}

}  // namespace tambri
