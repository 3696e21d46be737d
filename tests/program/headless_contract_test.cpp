// The command line's promises, checked on the real program as a script or a user runs it.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/ProgramProcess.h"
#include "support/Scenario.h"
#include "support/TempDirectory.h"

namespace tambri::testing {
namespace {

// Each test gets its own TempDirectory as the program's working directory. runTambri starts the
// real program there, and lines reads back the files it wrote. Relative names such as "s.txt" or
// "k.txt" therefore resolve to the same place for the program and the test.
class HeadlessContractTest : public ::testing::Test {
protected:
    // Runs tambri in the directory with `arguments` and `input` on standard input.
    ProcessResult runTambri(std::vector<std::string> arguments, const std::string& input = "",
                            std::vector<std::string> environment = {}) {
        // Each call builds fresh options, so arguments, input and environment never carry over
        // from an earlier run in the same test.
        ProcessOptions options;
        options.arguments = std::move(arguments);
        options.directory = directory_.path();
        options.standardInput = input;
        options.environment = std::move(environment);
        return runProgram(options);
    }

    // getline strips each '\n' and adds no empty entry after a final newline. A file of 25 rows
    // ending "\n" therefore gives 25 strings, and a trailing newline cannot be seen in the result.
    std::vector<std::string> lines(const std::string& name) const {
        std::istringstream text(directory_.read(name));
        std::vector<std::string> read;
        for (std::string line; std::getline(text, line);) read.push_back(line);
        return read;
    }

    TempDirectory directory_;
};

TEST_F(HeadlessContractTest, ChoiceFourFromStandardInputWritesEveryOutput) {
    // "-" makes standard input the key script; "4\n" picks choice 4 at the menu, which ends the
    // program.
    const ProcessResult result = runTambri(
        {"--headless", "--keys", "-", "--screen", "s.txt", "--pixels", "p.txt", "--trace", "t.jsonl", "--png", "s.png"},
        "4\n");
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.errors, "");

    const std::string screen = directory_.read("s.txt");
    // 25 rows of 80 columns plus one line-end byte each gives 25 × 81 = 2025 bytes. This rules out
    // "\r\n" endings and any missing final newline, which lines() alone would hide.
    ASSERT_EQ(screen.size(), 25U * 81U);
    const std::vector<std::string> rows = lines("s.txt");
    ASSERT_EQ(rows.size(), 25U);
    for (const std::string& row : rows) EXPECT_EQ(row.size(), 80U);
    EXPECT_EQ(rows[2].substr(27, 24), "TAMBRI UTILITIES PROGRAM");
    EXPECT_EQ(rows[11].substr(0, 16), "Menu of options:");
    EXPECT_EQ(rows[14].substr(0, 4), "(1)B");
    EXPECT_EQ(rows[16].substr(0, 8), "CHOOSE :");

    // In the text mode the pixels output is still created but holds nothing.
    EXPECT_EQ(directory_.read("p.txt"), "");

    const std::string png = directory_.read("s.png");
    // 24 bytes cover the 8-byte signature, the IHDR length and type, and its width and height
    // fields read below.
    ASSERT_GE(png.size(), 24U);
    EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
    // IHDR's width and height, big-endian: 80 columns of 8 pixels by 25 rows of 8.
    EXPECT_EQ(png.substr(16, 8), std::string("\0\0\x02\x80\0\0\0\xc8", 8));

    std::vector<nlohmann::json> trace;
    for (const std::string& line : lines("t.jsonl")) trace.push_back(nlohmann::json::parse(line));
    ASSERT_GE(trace.size(), 2U);
    const nlohmann::json& first = trace.front();
    EXPECT_EQ(first.at("event"), "wait");
    EXPECT_EQ(first.at("mode"), "text80");
    ASSERT_EQ(first.at("screen").size(), 25U);
    EXPECT_EQ(first.at("screen")[2].get<std::string>().substr(27, 24), "TAMBRI UTILITIES PROGRAM");
    ASSERT_EQ(first.at("attrs").size(), 25U);
    // Two hex digits per column, so 80 columns make 160 characters, and column 27's pair starts at
    // 27 × 2 = 54.
    const std::string titleAttributes = first.at("attrs")[2];
    EXPECT_EQ(titleAttributes.size(), 160U);
    // Blanks cleared in 7 on 0, the title written in 10 on 0.
    EXPECT_EQ(titleAttributes.substr(0, 2), "07");
    EXPECT_EQ(titleAttributes.substr(27 * 2, 2), "0a");
    EXPECT_EQ(first.at("cursor"), (nlohmann::json{17, 9}));
    // The second event is the first key, named as typed; key events carry only "event" and "key".
    EXPECT_EQ(trace[1], (nlohmann::json{{"event", "key"}, {"key", "4"}}));
    EXPECT_EQ(trace.back(), (nlohmann::json{{"event", "end"}, {"reason", "program"}}));
}

// With no --keys the script is empty. The run stops at the first wait with reason "keys" and
// status 0, and the screen output still shows the menu's prompt.
TEST_F(HeadlessContractTest, RunWithoutKeysEndsWhenTheFirstKeyIsWanted) {
    const ProcessResult result = runTambri({"--headless", "--trace", "t.jsonl", "--screen", "s.txt"});
    EXPECT_EQ(result.exitStatus, 0);
    std::vector<std::string> events;
    for (const std::string& line : lines("t.jsonl")) events.push_back(nlohmann::json::parse(line).at("event"));
    EXPECT_EQ(events, (std::vector<std::string>{"wait", "end"}));
    EXPECT_EQ(nlohmann::json::parse(lines("t.jsonl").back()).at("reason"), "keys");
    EXPECT_EQ(lines("s.txt").at(16).substr(0, 8), "CHOOSE :");
}

// Choice 1, a new 10 by 8 image, then F1 (background 1) and F2 (palette 1): the outputs in
// the graphics mode, and the tone and palette events.
TEST_F(HeadlessContractTest, GraphicsModeOutputsAndEvents) {
    const ProcessResult result = runTambri(
        {"--headless", "--keys", "-", "--screen", "s.txt", "--pixels", "p.txt", "--png", "g.png", "--trace", "t.jsonl"},
        "1\nn10\n8\n{F1}{F2}");
    EXPECT_EQ(result.exitStatus, 0);

    // The graphics mode is 320 by 200 with four colours, so each pixel is one of the digits 0 to
    // 3.
    const std::vector<std::string> pixelRows = lines("p.txt");
    ASSERT_EQ(pixelRows.size(), 200U);
    for (const std::string& row : pixelRows) {
        ASSERT_EQ(row.size(), 320U);
        ASSERT_EQ(row.find_first_not_of("0123"), std::string::npos) << row;
    }
    // A final newline is checked on the raw bytes because lines() drops it.
    EXPECT_EQ(directory_.read("p.txt").back(), '\n');
    // The legend's text is drawn in colour 3.
    EXPECT_NE(directory_.read("p.txt").find('3'), std::string::npos);

    const std::vector<std::string> screenRows = lines("s.txt");
    ASSERT_EQ(screenRows.size(), 25U);
    for (const std::string& row : screenRows) {
        // Forty characters; those outside ASCII take more than one byte.
        const auto characters = std::count_if(row.begin(), row.end(), [](char byte) { return (byte & 0xC0) != 0x80; });
        EXPECT_EQ(characters, 40) << row;
    }

    const std::string png = directory_.read("g.png");
    ASSERT_GE(png.size(), 24U);
    // 0x0140 is 320 and 0x00C8 is 200: the PNG matches the pixels output, not the text grid.
    EXPECT_EQ(png.substr(16, 8), std::string("\0\0\x01\x40\0\0\0\xc8", 8));

    std::vector<nlohmann::json> tones;
    std::vector<nlohmann::json> palettes;
    // Only the latest wait event is kept, so lastWait describes the screen the run stopped on.
    nlohmann::json lastWait;
    for (const std::string& line : lines("t.jsonl")) {
        nlohmann::json event = nlohmann::json::parse(line);
        if (event.at("event") == "tone") tones.push_back(event);
        if (event.at("event") == "palette") palettes.push_back(event);
        if (event.at("event") == "wait") lastWait = event;
    }
    // F1 and F2 each sound exactly one tone, and a tone event carries its own copy of the screen.
    ASSERT_EQ(tones.size(), 2U);
    EXPECT_EQ(tones[0].at("music"), "mfo1a16");
    EXPECT_EQ(tones[1].at("music"), "mfo2a16");
    EXPECT_EQ(tones[1].at("screen").size(), 25U);
    ASSERT_GE(palettes.size(), 2U);
    // Earlier palette events are allowed, so only the last two are pinned down: F1's change of
    // background and then F2's change of palette.
    EXPECT_EQ(palettes[palettes.size() - 2], (nlohmann::json{{"event", "palette"}, {"background", 1}, {"palette", 0}}));
    EXPECT_EQ(palettes.back(), (nlohmann::json{{"event", "palette"}, {"background", 1}, {"palette", 1}}));
    EXPECT_EQ(lastWait.at("mode"), "graphics");
    // In the graphics mode attrs is 25 empty strings rather than being left out.
    EXPECT_EQ(lastWait.at("attrs"), nlohmann::json(std::vector<std::string>(25, "")));
}

// The editor setup beeps before its last question and then writes TMB.INI.
TEST_F(HeadlessContractTest, BeepAndFileEvents) {
    // runScenario runs the same key script in this process. The run ends KeysSpent because the
    // keys run out after the file is written, not through choice 4.
    const ScenarioRun run = runScenario("2\n\n\n\nY1\n2\n\n", directory_.path());
    EXPECT_EQ(run.outcome.reason, EndReason::KeysSpent);
    const std::vector<nlohmann::json> beeps = run.events("beep");
    ASSERT_EQ(beeps.size(), 1U);
    EXPECT_EQ(beeps[0].at("screen").size(), 25U);
    EXPECT_EQ(run.events("file"),
              (std::vector<nlohmann::json>{{{"event", "file"}, {"op", "write"}, {"name", "TMB.INI"}}}));
}

// The editor setup has no failure handling of its own, so a TMB.INI that cannot be created
// ends the program.
TEST_F(HeadlessContractTest, UnhandledFailureReportsAndStillWritesTheOutputs) {
    // A directory named TMB.INI makes creating the settings file fail.
    std::filesystem::create_directory(directory_.path() / "TMB.INI");
    const std::string editorSetupWithDefaults = "2\n\n\n\nY1\n2\n\n";
    const ProcessResult result =
        runTambri({"--headless", "--keys", "-", "--trace", "t.jsonl", "--screen", "s.txt"}, editorSetupWithDefaults);
    EXPECT_EQ(result.exitStatus, 1);
    // rfind(…, 0) == 0 tests for a prefix, and find('\n') == size − 1 means the report is one line
    // ending in its only newline.
    EXPECT_EQ(result.errors.rfind("tambri: failure 75", 0), 0U) << result.errors;
    EXPECT_EQ(result.errors.find('\n'), result.errors.size() - 1) << result.errors;
    // Even after a failure the trace ends with an end event and the screen output is written.
    EXPECT_EQ(nlohmann::json::parse(lines("t.jsonl").back()),
              (nlohmann::json{{"event", "end"}, {"reason", "failure"}}));
    EXPECT_EQ(lines("s.txt").size(), 25U);
}

TEST_F(HeadlessContractTest, UsageErrorsExitWithTwoAndOneLine) {
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        std::string keysScript;  // written to k.txt
        std::string inMessage;
    };
    // Each row gives the arguments, the content for k.txt and a fragment the one-line message must
    // contain.
    const std::vector<Case> cases = {
        {"unknown option", {"--bogus"}, "", "--bogus"},
        {"stray argument", {"--headless", "extra"}, "", "extra"},
        {"missing value", {"--headless", "--keys"}, "", "--keys"},
        {"missing keys file", {"--headless", "--keys", "missing.txt"}, "", "missing.txt"},
        {"unknown key name",
         {"--headless", "--keys", "k.txt"},
         "ab{Foo}",
         "keys file k.txt, position 2: unknown key name \"Foo\""},
        {"character outside code page 437", {"--headless", "--keys", "k.txt"}, "\xE2\x82\xAC", "position 0"},
        {"scale too large", {"--scale", "9"}, "", "--scale"},
        {"scale not a number", {"--scale=two"}, "", "two"},
        {"window option with --headless", {"--headless", "--mute"}, "", "--mute"},
        {"output without --headless", {"--screen", "s.txt"}, "", "--screen"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // k.txt is rewritten for every row, even with an empty script, so no row reads the script
        // of the row before.
        directory_.write("k.txt", row.keysScript);
        const ProcessResult result = runTambri(row.arguments);
        EXPECT_EQ(result.exitStatus, 2);
        ASSERT_FALSE(result.errors.empty());
        EXPECT_EQ(result.errors.rfind("tambri: ", 0), 0U) << result.errors;
        EXPECT_EQ(result.errors.find('\n'), result.errors.size() - 1) << result.errors;
        EXPECT_NE(result.errors.find(row.inMessage), std::string::npos) << result.errors;
    }
}

// --folder keeps the program's files in a folder of their own, made at the first run, while the
// outputs and the keys stay where the command line names them; a folder that cannot be made or
// entered ends the run at once with one line and status 1, and nothing is written.
TEST_F(HeadlessContractTest, TheFolderOfTheFilesIsMadeOrRefusedInOneLine) {
    // The editor setup with every default writes TMB.INI, giving the run a file of its own to
    // place.
    const std::string editorSetup = "2\n\n\n\nY1\n2\n\n";
    directory_.write("k.txt", editorSetup);
    ProcessResult result = runTambri({"--headless", "--folder", "pictures", "--keys", "k.txt", "--screen", "s.txt"});
    EXPECT_EQ(result.exitStatus, 0) << result.errors;
    // The settings land inside the folder, with "\r\n" line ends.
    EXPECT_EQ(directory_.read("pictures/TMB.INI"), "C\r\n 79 \r\n5;10;20;30;40;50\r\n 7 , 0 \r\n 0 , 7 \r\n");
    // Nothing of the program's own appears beside the outputs. The key file and the screen output
    // stay in the working directory.
    EXPECT_EQ(directory_.names(), (std::vector<std::string>{"k.txt", "pictures", "s.txt"}));
    result = runTambri({"--headless", "--folder", "pictures", "--keys", "k.txt"});
    EXPECT_EQ(result.exitStatus, 0) << "a folder made before is taken as it is: " << result.errors;

    // A plain file named like the folder makes entering it fail rather than making it.
    directory_.write("a-file", "");
    struct Case {
        const char* folder;
        std::string error;
    };
    const Case cases[] = {
        {"missing/pictures", "tambri: cannot make the folder missing/pictures: No such file or directory\n"},
        {"a-file", "tambri: cannot enter the folder a-file: Not a directory\n"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.folder);
        result = runTambri({"--headless", "--folder", row.folder, "--keys", "k.txt", "--screen", "out.txt"});
        EXPECT_EQ(result.exitStatus, 1);
        EXPECT_EQ(result.errors, row.error);
        // The folder is refused before any output is opened, so out.txt is never created.
        EXPECT_FALSE(std::filesystem::exists(directory_.path() / "out.txt"));
    }
}

TEST_F(HeadlessContractTest, VersionAndHelp) {
    const ProcessResult version = runTambri({"--version"});
    EXPECT_EQ(version.exitStatus, 0);
    // The version line is the program's name and version alone, followed by a newline.
    EXPECT_EQ(version.output, "tambri 1.0.0\n");
    const ProcessResult help = runTambri({"--help"});
    EXPECT_EQ(help.exitStatus, 0);
    EXPECT_NE(help.output.find("--headless"), std::string::npos);
}

TEST_F(HeadlessContractTest, NoWindowSaysSoAndSuggestsHeadless) {
    // An unknown SDL_VIDEODRIVER makes opening the window fail without any headless option.
    const ProcessResult result = runTambri({}, "", {"SDL_VIDEODRIVER=no-such-driver"});
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.errors.rfind("tambri: cannot open a window (", 0), 0U) << result.errors;
    // The reason from the window library sits in the parentheses, and the line ends with the
    // suggestion.
    EXPECT_NE(result.errors.find("); try --headless\n"), std::string::npos) << result.errors;
}

}  // namespace
}  // namespace tambri::testing
