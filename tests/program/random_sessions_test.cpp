// Seeded random sessions over the whole program: whatever is typed and whatever lies in the
// directory, the program must not crash, must end as the headless contract says, must touch
// nothing outside its directory, and must leave every file it wrote whole and well-formed.
//
// A failing seed is printed with its keys. Replay one with
//   TAMBRI_RANDOM_FIRST_SEED=<seed> TAMBRI_RANDOM_SESSIONS=1 tambri_tests --gtest_filter='RandomSessions*'
// and run more of them with a larger TAMBRI_RANDOM_SESSIONS.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "hosts/headless/HeadlessSession.h"
#include "hosts/headless/KeyNotation.h"
#include "pc/DosFileName.h"
#include "support/ProgramProcess.h"
#include "support/RandomSession.h"
#include "support/TempDirectory.h"
#include "support/WrittenFiles.h"

namespace tambri::testing {
namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t kSessionsInABlock = 60;
constexpr int kBlocks = 5;
// Sessions of each block that also run through the real program, for its exit status.
constexpr std::uint64_t kThroughTheProgram = 3;

std::uint64_t fromEnvironment(const char* name, std::uint64_t otherwise) {
    const char* value = std::getenv(name);
    return value == nullptr ? otherwise : std::strtoull(value, nullptr, 10);
}

struct Entry {
    bool directory = false;
    std::string bytes;
    bool operator==(const Entry&) const = default;
};

// Each entry of a folder of `parent` with what a file holds.
std::map<std::string, Entry> entriesOf(const TempDirectory& parent, const fs::path& folder) {
    std::map<std::string, Entry> entries;
    for (const std::string& name : parent.names(folder)) {
        Entry entry;
        entry.directory = fs::is_directory(parent.path() / folder / name);
        if (!entry.directory) entry.bytes = parent.read(folder / name);
        entries.emplace(name, std::move(entry));
    }
    return entries;
}

// The "key" events of a trace, and its "end" reason.
struct TraceSummary {
    std::vector<std::string> keyLines;
    std::string endLine;
};

TraceSummary summaryOf(const std::string& trace) {
    TraceSummary summary;
    std::istringstream lines(trace);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(R"({"event":"key")", 0) == 0) summary.keyLines.push_back(line);
        if (line.rfind(R"({"event":"end")", 0) == 0) summary.endLine = line;
    }
    return summary;
}

bool placedInTheWay(const RandomSession& session, const std::string& name) {
    for (const PlacedEntry& entry : session.placed) {
        if (entry.name == name && entry.kind != PlacedEntry::Kind::File) return true;
    }
    return false;
}

// Runs one session in a directory nested in a parent of its own, and lists what went wrong.
class SessionRun {
public:
    explicit SessionRun(const RandomSession& session) : session_(session) {}

    // In this process, under the sanitizers of the test build.
    void runInProcess() {
        const fs::path directory = prepare("run");
        std::ostringstream trace;
        HeadlessSession headless(parseKeyNotation(session_.keys), directory, &trace);
        const RunOutcome outcome = headless.run();
        reason_ = std::string(endReasonName(outcome.reason));
        checkEnd(outcome, summaryOf(trace.str()), headless.screenLines());
        checkDirectories(directory);
    }

    // Through the real program, from the same files, after runInProcess: its exit status must
    // say how the run ended, and it must end as it did in this process.
    void runThroughTheProgram() {
        const fs::path directory = prepare("program");
        fs::create_directory(parent_.path() / "io");
        parent_.write("io/keys.txt", session_.keys);
        ProcessOptions options;
        options.directory = directory;
        options.arguments = {"--headless", "--keys", "../io/keys.txt", "--trace", "../io/trace.jsonl"};
        const ProcessResult result = runProgram(options);
        // A program that died before it wrote its trace leaves none; the fault is then its end.
        const std::string trace = fs::exists(parent_.path() / "io/trace.jsonl") ? parent_.read("io/trace.jsonl") : "";
        const std::string expectedEnd = R"({"event":"end","reason":")" + reason_ + R"("})";
        if (summaryOf(trace).endLine != expectedEnd) fault("the program's trace ends " + summaryOf(trace).endLine);
        const int expectedStatus = reason_ == "failure" ? 1 : 0;
        if (result.exitStatus != expectedStatus) {
            fault("the program exited with " + std::to_string(result.exitStatus) + " (signal " +
                  std::to_string(result.signal) + "): " + result.errors);
        }
        checkDirectories(directory);
        // The same keys and files give the same files.
        if (entriesOf(parent_, "program") != entriesOf(parent_, "run")) fault("the program left other files");
    }

    const std::vector<std::string>& faults() const { return faults_; }

private:
    void fault(const std::string& what) { faults_.push_back(what); }

    fs::path prepare(const std::string& name) {
        fs::path directory = parent_.path() / name;
        fs::create_directory(directory);
        placeEntries(session_, directory);
        before_ = entriesOf(parent_, name);
        return directory;
    }

    void checkEnd(const RunOutcome& outcome, const TraceSummary& trace, const std::vector<std::string>& screen) {
        const std::size_t keyCount = parseKeyNotation(session_.keys).size();
        if (outcome.reason == EndReason::KeysSpent) {
            if (outcome.exitStatus != 0)
                fault("a spent script ended with status " + std::to_string(outcome.exitStatus));
            if (trace.keyLines.size() != keyCount) {
                fault("the script was spent after " + std::to_string(trace.keyLines.size()) + " of " +
                      std::to_string(keyCount) + " keys");
            }
        } else if (outcome.reason == EndReason::ProgramEnded) {
            // Only choice 4 at the menu ends the program: Enter was its last key.
            if (trace.keyLines.empty() || trace.keyLines.back() != R"({"event":"key","key":"{Enter}"})" ||
                screen.at(16).rfind("CHOOSE :", 0) != 0) {
                fault("the program ended away from the menu");
            }
        } else if (outcome.reason == EndReason::Failure) {
            // Only the settings files are written with no handling of the program's own, and
            // only an entry in their way can make that fail.
            const bool settingsInTheWay =
                (placedInTheWay(session_, "TMB.INI") && outcome.failureReport.find("TMB.INI") != std::string::npos) ||
                (placedInTheWay(session_, "ZORUZA.INI") &&
                 outcome.failureReport.find("ZORUZA.INI") != std::string::npos);
            if (!settingsInTheWay) fault("a failure ended the program: " + outcome.failureReport);
            if (outcome.exitStatus != 1) fault("a failure ended with status " + std::to_string(outcome.exitStatus));
        } else {
            fault("unknown end \"" + std::string(endReasonName(outcome.reason)) + "\"");
        }
        if (trace.endLine != R"({"event":"end","reason":")" + std::string(endReasonName(outcome.reason)) + R"("})") {
            fault("the trace ends " + trace.endLine);
        }
    }

    void checkDirectories(const fs::path& directory) {
        // Beside the run's own directory, the parent holds only what the test put there.
        for (const std::string& name : parent_.names()) {
            if (name != "run" && name != "program" && name != "io")
                fault("a file was made outside the directory: " + name);
        }

        const std::map<std::string, Entry> after = entriesOf(parent_, directory.filename());
        for (const auto& [name, entry] : before_) {
            const auto found = after.find(name);
            if (found == after.end()) {
                fault(name + " was lost");
            } else if (found->second.directory != entry.directory) {
                fault(name + " changed its kind");
            } else if (found->second.bytes != entry.bytes) {
                if (placedInTheWay(session_, name)) fault(name + " was read-only and was changed");
                if (const auto wrong = writtenFileFault(name, found->second.bytes)) fault(name + ": " + *wrong);
            }
        }
        for (const auto& [name, entry] : after) {
            if (before_.contains(name)) continue;
            if (entry.directory || dosFileName(name) != name) {
                fault("a stray entry was left: " + name);
            } else if (const auto wrong = writtenFileFault(name, entry.bytes)) {
                fault(name + ": " + *wrong);
            }
        }
    }

    const RandomSession& session_;
    TempDirectory parent_;
    std::map<std::string, Entry> before_;
    std::string reason_;
    std::vector<std::string> faults_;
};

std::string replayNote(const RandomSession& session) {
    return "seed " + std::to_string(session.seed) +
           " (replay with TAMBRI_RANDOM_FIRST_SEED=" + std::to_string(session.seed) +
           " TAMBRI_RANDOM_SESSIONS=1), keys:\n" + session.keys;
}

void expectNoFaults(const RandomSession& session, bool throughTheProgram) {
    SessionRun run(session);
    run.runInProcess();
    if (throughTheProgram) run.runThroughTheProgram();
    if (run.faults().empty()) return;
    std::string message = replayNote(session) + "\nfaults:";
    for (const std::string& fault : run.faults()) message += "\n  " + fault;
    ADD_FAILURE() << message;
}

class RandomSessions : public ::testing::TestWithParam<int> {};

TEST_P(RandomSessions, EndAsTheContractSaysAndLeaveOnlyWholeFiles) {
    const std::uint64_t count = fromEnvironment("TAMBRI_RANDOM_SESSIONS", kSessionsInABlock * kBlocks);
    const std::uint64_t first = fromEnvironment("TAMBRI_RANDOM_FIRST_SEED", 1);
    // The sessions are dealt out to the blocks, which run in parallel.
    for (auto index = static_cast<std::uint64_t>(GetParam()); index < count; index += kBlocks) {
        expectNoFaults(makeRandomSession(first + index), index < kThroughTheProgram * kBlocks);
    }
}

INSTANTIATE_TEST_SUITE_P(Blocks, RandomSessions, ::testing::Range(0, kBlocks));

}  // namespace
}  // namespace tambri::testing
