// The file service under faults the operating system can really give it: a full disk, a
// directory in a file's place, a file that goes between the listing and the reading, no file
// numbers left, files and directories the user may not use. Each must end as the program's
// failure handling says (the message line, the failure screen, or the report that ends the
// program) and leave the older file exactly as it was. The real program runs in a child
// process, so that the limits set for it cannot touch the test run.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "hosts/headless/HeadlessHost.h"
#include "hosts/headless/KeyNotation.h"
#include "pc/EmulatedPc.h"
#include "platform/ProgramFlow.h"
#include "program/ProgramRun.h"
#include "support/FakeHost.h"
#include "support/ProgramProcess.h"
#include "support/Sanitizers.h"
#include "support/TempDirectory.h"

namespace tambri::testing {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Names = std::vector<std::string>;

// From the title screen: a new image of 2 by 2 with its first cell painted 1.
constexpr std::string_view kNewImage = "1\nN2\n2\n1";
// The editor setup with every default and colour choices 1 and 2, then Enter at the reminder.
constexpr std::string_view kEditorSetup = "2\n\n\n\ny1\n2\n\n";
// The authoring setup with colour choice 21, then Y and eight meanings.
constexpr std::string_view kAuthoringSetupWithMeanings = "3\n\n21\n\nYone\ntwo\n\n\n\n\n\n\n";
constexpr std::string_view kAuthoringSetupWithout = "3\n\n21\n\nN";

const std::string kOldImage = "152\r\n2\r\n2\r\n4\r\n2\r\n" + [] {
    std::string zeros;
    for (int word = 0; word < 150; ++word) zeros += "0\r\n";
    return zeros;
}();
const std::string kOldSettings = "old settings\r\n";

std::string row40(std::string_view text) { return std::string(text) + std::string(40 - text.size(), ' '); }

struct ProgramRun {
    ProcessResult process;
    std::vector<Json> trace;

    // Row 24 at each pause, where a failure to open a file is shown.
    Names messagesAtPauses() const {
        Names rows;
        for (const Json& event : trace) {
            if (event.at("event") == "pause") rows.push_back(event.at("screen").at(23).get<std::string>());
        }
        return rows;
    }
    // The screen at the first wait that shows `text` from column 1 of `row`.
    std::optional<Names> screenShowing(int row, std::string_view text) const {
        for (const Json& event : trace) {
            if (event.at("event") != "wait") continue;
            const Names screen = event.at("screen").get<Names>();
            if (screen.at(static_cast<std::size_t>(row - 1)).rfind(text, 0) == 0) return screen;
        }
        return std::nullopt;
    }
    std::string endReason() const { return trace.empty() ? "" : trace.back().value("reason", ""); }
};

// Runs the real program in `directory` with `keys`; its keys and trace are kept in a directory
// of their own, or the trace goes to a pipe when the run may not make files large.
class FaultInjectionTest : public ::testing::Test {
protected:
    ProgramRun run(std::string_view keys, ProcessOptions options = {}) {
        input_.write("keys.txt", keys);
        const bool traceToPipe = options.fileSizeLimit_bytes.has_value();
        const std::string traceFile = traceToPipe ? "/dev/stdout" : (input_.path() / "trace.jsonl").string();
        options.directory = directory_.path();
        options.arguments = {"--headless", "--keys", (input_.path() / "keys.txt").string(), "--trace", traceFile};
        ProgramRun result;
        result.process = runProgram(options);
        std::istringstream lines(traceToPipe ? result.process.output : input_.read("trace.jsonl"));
        for (std::string line; std::getline(lines, line);) result.trace.push_back(Json::parse(line));
        return result;
    }

    // Lets the unprivileged user write the trace, and into the directory when `writable`.
    void openTo(bool writable) {
        ::chmod(input_.path().c_str(), 0777);
        ::chmod(directory_.path().c_str(), writable ? 0777 : 0555);
    }

    TempDirectory directory_;
    TempDirectory input_;
};

// A full disk while the image is written: the failure screen names the step, the old image is
// untouched and the unfinished one is gone. Each limit lets one more step through.
TEST_F(FaultInjectionTest, DiskFullWhileSavingShowsTheFailureScreenForTheStepThatFailed) {
    struct Case {
        std::uint64_t limit_bytes;
        std::string reference;
    };
    const Case cases[] = {
        {0, "REFERENCE NUMBER  11980 "},    // the word count "152"
        {6, "REFERENCE NUMBER  11990 "},    // "152" fits, the width does not
        {100, "REFERENCE NUMBER  12010 "},  // a buffer word
    };
    for (const Case& test : cases) {
        SCOPED_TRACE("a limit of " + std::to_string(test.limit_bytes) + " bytes");
        directory_.write("HOUSE.IMG", kOldImage);
        ProcessOptions options;
        options.fileSizeLimit_bytes = test.limit_bytes;
        const ProgramRun result = run(std::string(kNewImage) + "SHOUSE\n\n", options);

        EXPECT_EQ(result.process.exitStatus, 0) << result.process.errors;
        const auto failureScreen = result.screenShowing(10, "ERROR DETECTED");
        ASSERT_TRUE(failureScreen);
        EXPECT_EQ(failureScreen->at(9), row40("ERROR DETECTED --- NUMBER; 61 "));
        EXPECT_EQ(failureScreen->at(11), row40(test.reference));
        // Enter at the failure screen brings the title screen back.
        EXPECT_TRUE(result.screenShowing(17, "CHOOSE :"));
        EXPECT_EQ(directory_.read("HOUSE.IMG"), kOldImage);
        EXPECT_EQ(directory_.names(), Names{"HOUSE.IMG"});
    }
}

// The settings files are written with no failure handling of the program's own: a full disk
// ends the program with its report, and the old file stays.
TEST_F(FaultInjectionTest, DiskFullWhileWritingSettingsEndsTheProgramAndKeepsTheOldFile) {
    struct Case {
        std::string name;
        std::string_view keys;
        std::uint64_t limit_bytes;
    };
    const Case cases[] = {
        {"TMB.INI", kEditorSetup, 8},                     // "C" fits, the line length does not
        {"ZORUZA.INI", kAuthoringSetupWithout, 5},        // the drive fits, the colour pair does not
        {"ZORUZA.INI", kAuthoringSetupWithMeanings, 20},  // a meaning does not fit
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name + " with a limit of " + std::to_string(test.limit_bytes) + " bytes");
        directory_.write(test.name, kOldSettings);
        ProcessOptions options;
        options.fileSizeLimit_bytes = test.limit_bytes;
        const ProgramRun result = run(test.keys, options);

        EXPECT_EQ(result.process.exitStatus, 1);
        EXPECT_NE(result.process.errors.find("failure 61"), std::string::npos) << result.process.errors;
        EXPECT_NE(result.process.errors.find(test.name), std::string::npos) << result.process.errors;
        EXPECT_EQ(result.endReason(), "failure");
        EXPECT_EQ(directory_.read(test.name), kOldSettings);
        EXPECT_EQ(directory_.names(), Names{test.name});
        std::filesystem::remove(directory_.path() / test.name);
    }
}

// A directory where the file should be: opening it fails, the image maker reports that on the
// message line and goes on (here to save under another name), and the directory stays.
TEST_F(FaultInjectionTest, ADirectoryInAnImagesPlaceIsReportedOnTheMessageLine) {
    fs::create_directory(directory_.path() / "DIR.IMG");
    const ProgramRun result = run(std::string(kNewImage) + "SDIR\nGDIR\nSHOUSE\n");

    EXPECT_EQ(result.process.exitStatus, 0) << result.process.errors;
    const Names messages = result.messagesAtPauses();
    ASSERT_EQ(messages.size(), 2U);
    for (const std::string& message : messages) {
        EXPECT_EQ(message.rfind("*** ", 0), 0U) << message;
        EXPECT_NE(message.find(" ***"), std::string::npos) << message;
    }
    EXPECT_TRUE(fs::is_directory(directory_.path() / "DIR.IMG"));
    EXPECT_TRUE(fs::is_empty(directory_.path() / "DIR.IMG"));
    EXPECT_EQ(directory_.names(), (Names{"DIR.IMG", "HOUSE.IMG"}));
}

TEST_F(FaultInjectionTest, ADirectoryInASettingsFilesPlaceEndsTheProgramWithItsReport) {
    struct Case {
        std::string name;
        std::string_view keys;
    };
    const Case cases[] = {{"TMB.INI", kEditorSetup}, {"ZORUZA.INI", kAuthoringSetupWithout}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        fs::create_directory(directory_.path() / test.name);
        const ProgramRun result = run(test.keys);

        EXPECT_EQ(result.process.exitStatus, 1);
        // The PC's code, and the operating system's own reason.
        EXPECT_EQ(result.process.errors, "tambri: failure 75: cannot create " + test.name + ": Is a directory\n");
        EXPECT_TRUE(fs::is_directory(directory_.path() / test.name));
        EXPECT_EQ(directory_.names(), Names{test.name});
        fs::remove(directory_.path() / test.name);
    }
}

// No file numbers left (the process may hold no more open files): Save says so on the
// message line; the editor setup ends the program with its report.
TEST_F(FaultInjectionTest, TooManyOpenFiles) {
    // The sanitizers' runtime opens files of its own (UBSan's check of a virtual call opens a
    // pipe), so the limit would stop it before it stops the program.
    if (kSanitized) GTEST_SKIP() << "only without the sanitizers";
    // Standard input, output and error, and the trace: nothing more.
    ProcessOptions options;
    options.openFilesLimit = 4;
    directory_.write("HOUSE.IMG", kOldImage);
    const ProgramRun saving = run(std::string(kNewImage) + "SHOUSE\n", options);
    EXPECT_EQ(saving.process.exitStatus, 0) << saving.process.errors;
    EXPECT_EQ(saving.messagesAtPauses(), Names{row40("*** TOO MANY FILES ***")});
    EXPECT_EQ(directory_.read("HOUSE.IMG"), kOldImage);

    directory_.write("TMB.INI", kOldSettings);
    const ProgramRun settings = run(kEditorSetup, options);
    EXPECT_EQ(settings.process.exitStatus, 1);
    EXPECT_NE(settings.process.errors.find("failure 67"), std::string::npos) << settings.process.errors;
    EXPECT_EQ(directory_.read("TMB.INI"), kOldSettings);
    EXPECT_EQ(directory_.names(), (Names{"HOUSE.IMG", "TMB.INI"}));
}

// As a user without the rights: an image that may not be read is reported on the message line
// and stays as it was; in a directory that may not be written, Save reports a write-protected
// disk and the editor setup ends the program.
TEST_F(FaultInjectionTest, FilesAndDirectoriesTheUserMayNotUse) {
    ProcessOptions options;
    options.unprivileged = true;
    directory_.write("HOUSE.IMG", kOldImage);
    ::chmod((directory_.path() / "HOUSE.IMG").c_str(), 0);

    openTo(true);
    const ProgramRun reading = run(std::string(kNewImage) + "GHOUSE\n", options);
    if (reading.process.exitStatus == 125) GTEST_SKIP() << "cannot run as another user here";
    EXPECT_EQ(reading.process.exitStatus, 0) << reading.process.errors;
    const Names messages = reading.messagesAtPauses();
    ASSERT_EQ(messages.size(), 1U);
    EXPECT_EQ(messages[0].rfind("*** ", 0), 0U) << messages[0];
    EXPECT_EQ(messages[0].find("FILE NOT FOUND"), std::string::npos) << messages[0];

    openTo(false);
    const ProgramRun saving = run(std::string(kNewImage) + "SHOUSE\nSOTHER\n", options);
    EXPECT_EQ(saving.process.exitStatus, 0) << saving.process.errors;
    EXPECT_EQ(saving.messagesAtPauses(), Names(2, row40("*** DISK WRITE PROTECTED ***")));

    const ProgramRun settings = run(kEditorSetup, options);
    EXPECT_EQ(settings.process.exitStatus, 1);
    EXPECT_NE(settings.process.errors.find("failure 70"), std::string::npos) << settings.process.errors;

    openTo(true);
    ::chmod((directory_.path() / "HOUSE.IMG").c_str(), 0644);
    EXPECT_EQ(directory_.read("HOUSE.IMG"), kOldImage);
    EXPECT_EQ(directory_.names(), Names{"HOUSE.IMG"});
}

// A link in the directory may point anywhere: writing a file by its name replaces the link
// and never writes through it, so nothing outside the directory changes or appears.
TEST_F(FaultInjectionTest, LinksToFilesOutsideAreReplacedNotFollowed) {
    input_.write("outside.txt", kOldSettings);
    fs::create_symlink(input_.path() / "outside.txt", directory_.path() / "HOUSE.IMG");
    fs::create_symlink(input_.path() / "outside.txt", directory_.path() / "TMB.INI");
    fs::create_symlink(input_.path() / "nothing.txt", directory_.path() / "NEW.IMG");
    const ProgramRun result = run(std::string(kNewImage) + "SHOUSE\nSNEW\nEy" + std::string(kEditorSetup));

    EXPECT_EQ(result.process.exitStatus, 0) << result.process.errors;
    EXPECT_EQ(input_.read("outside.txt"), kOldSettings);
    EXPECT_EQ(input_.names(), (Names{"keys.txt", "outside.txt", "trace.jsonl"}));
    for (const std::string name : {"HOUSE.IMG", "NEW.IMG", "TMB.INI"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(directory_.path() / name)));
    }
    EXPECT_EQ(directory_.read("HOUSE.IMG"), directory_.read("NEW.IMG"));
}

// Get lists the image files, then asks for the name; the file goes while the name is typed.
TEST_F(FaultInjectionTest, AFileThatGoesBetweenTheListingAndTheReadingIsNotFound) {
    directory_.write("HOUSE.IMG", kOldImage);
    bool removed = false;
    bool listed = false;
    FakeHost host(parseKeyNotation(std::string(kNewImage) + "GHOUSE\n"));
    host.beforeKey = [&](const DisplayState& display) {
        const Names rows = screenRows(display);
        if (removed || rows.at(23).rfind("NAME OF IMAGE? ", 0) != 0) return;
        listed = rows.at(0).find("HOUSE") != std::string::npos;
        removed = fs::remove(directory_.path() / "HOUSE.IMG");
    };
    Names messagesAtPauses;  // row 24 at each pause
    host.atPause = [&](const DisplayState& display) { messagesAtPauses.push_back(screenRows(display).at(23)); };
    EmulatedPc pc(host, directory_.path());
    const RunOutcome outcome = runUntilEnd(pc, pc);

    EXPECT_TRUE(removed);
    EXPECT_TRUE(listed);
    EXPECT_EQ(outcome.reason, EndReason::KeysSpent);
    EXPECT_EQ(messagesAtPauses, Names{row40("*** FILE NOT FOUND ***")});
    EXPECT_EQ(directory_.names(), Names{});
}

}  // namespace
}  // namespace tambri::testing
