/*
 * Drives the editor setup through menu choice 2 with typed keys in a fresh temporary directory.
 * The tests check the bytes written to TMB.INI, which questions are asked again and where, the
 * screen where the keys run out, and the attributes. TMB.INI holds five CRLF-ended lines: drive
 * letter, line length, tab-stop text, text colours and highlight colours. No file appears until
 * the disk reminder has been answered.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/Scenario.h"
#include "support/SetupScreenChecks.h"
#include "support/TempDirectory.h"

namespace tambri::testing {
namespace {

// The file for all defaults with text colour choice 1 and highlight choice 2, which are written as
// " 7 , 0 " and " 0 , 7 ". The line length is written with a blank on each side.
constexpr std::string_view kDefaultSettings = "C\r\n 79 \r\n5;10;20;30;40;50\r\n 7 , 0 \r\n 0 , 7 \r\n";

TEST(EditorSetupTest, WritesTheAnswersToTmbIni) {
    // Trace of "all defaults": Enter takes drive C, Enter takes length 79, Enter takes the default
    // tab stops, Y confirms them, 1 and 2 pick the colours, and the last Enter answers the
    // reminder.
    struct Case {
        const char* name;
        const char* answers;  // after "2" at the menu
        std::string settings;
    };
    // The drive letter keeps the case it was typed in. Tab stops are written as the answered text
    // with the outer blanks dropped, even columns the parser would refuse, such as 50 and 1 at
    // length 50. In the colour case, 0, an empty answer and 51 are refused before 12 is taken as "
    // 11 , 0 ". Then 0 and an empty answer are refused before 50 gives " 8 , 6 ".
    const Case cases[] = {
        {"all defaults", "\n\n\nY1\n2\n\n", std::string(kDefaultSettings)},
        {"lower-case drive kept", "a\n\n\nY1\n2\n\n", "a\r\n 79 \r\n5;10;20;30;40;50\r\n 7 , 0 \r\n 0 , 7 \r\n"},
        {"long drive asked again", "AB\nd\n\n\nY1\n2\n\n", "d\r\n 79 \r\n5;10;20;30;40;50\r\n 7 , 0 \r\n 0 , 7 \r\n"},
        {"line lengths outside 21 to 79 asked again",
         "\n20\n80\n21\n\nY1\n2\n\n",
         "C\r\n 21 \r\n5;10;20;30;40;50\r\n 7 , 0 \r\n 0 , 7 \r\n"},
        {"empty line length after a refusal", "\n20\n\n\nY1\n2\n\n", std::string(kDefaultSettings)},
        {"tab stops as answered, without outer blanks",
         "\n\n 4;;x;9 \nY1\n2\n\n",
         "C\r\n 79 \r\n4;;x;9\r\n 7 , 0 \r\n 0 , 7 \r\n"},
        {"refused columns stay in the text",
         "\n50\n49;50;1\nY1\n2\n\n",
         "C\r\n 50 \r\n49;50;1\r\n 7 , 0 \r\n 0 , 7 \r\n"},
        {"rejected tab stops asked again, line length kept",
         "\n40\n\nN7;9\nY1\n2\n\n",
         "C\r\n 40 \r\n7;9\r\n 7 , 0 \r\n 0 , 7 \r\n"},
        {"tab stops edited: a cursor key ends Ins",
         "\n\n5;10{Ins}{Left}{Left}X\nY1\n2\n\n",
         "C\r\n 79 \r\n5;X0\r\n 7 , 0 \r\n 0 , 7 \r\n"},
        {"colour choices asked again",
         "\n\n\nY0\n\n51\n12\n0\n\n50\n\n",
         "C\r\n 79 \r\n5;10;20;30;40;50\r\n 11 , 0 \r\n 8 , 6 \r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDirectory directory;
        // std::string is needed here because answers is a plain const char*.
        const ScenarioRun run = runScenario(std::string("2\n") + c.answers, directory.path());
        EXPECT_EQ(run.outcome.reason, EndReason::KeysSpent);
        EXPECT_EQ(directory.names(), std::vector<std::string>{"TMB.INI"});
        EXPECT_EQ(directory.read("TMB.INI"), c.settings);
    }
}

// The new answers replace the older file whole, and the program returns to the title with CHOOSE
// on row 17 in attribute 0x0A.
TEST(EditorSetupTest, ReplacesAnOlderFileAndRestartsAtTheTitle) {
    TempDirectory directory;
    directory.write("TMB.INI", "D\r\n 40 \r\n8\r\n 1 , 7 \r\n 0 , 7 \r\n");
    const ScenarioRun run = runScenario("2\n\n\n\nY1\n2\n\n", directory.path());

    EXPECT_EQ(directory.names(), std::vector<std::string>{"TMB.INI"});
    EXPECT_EQ(directory.read("TMB.INI"), kDefaultSettings);
    EXPECT_EQ(run.textAt(3, 28, 24), "TAMBRI UTILITIES PROGRAM");
    EXPECT_EQ(run.attributeAt(3, 28), 0x0A);
    expectRows(run, {{17, "CHOOSE :"}});
    EXPECT_EQ(run.attributeAt(17, 1), 0x0A);
}

// What stands on the screen when the keys run out at each step.
TEST(EditorSetupTest, ShowsEachQuestionInItsPlace) {
    // rows are row-and-text pairs for expectRows; cursor is the final row and column.
    struct Case {
        const char* name;
        const char* keys;
        std::vector<ShownRow> rows;
        std::pair<int, int> cursor;
    };
    const std::string driveQuestion = "Enter the letter of the default storage disk (C is default):?";
    // A too-long drive answer redraws the whole screen with the question back on row 4, unlike the
    // authoring setup, which asks again on the next row. A refused line length or colour repeats
    // its question on the rows just below. Tab stops rejected with N are asked again straight
    // under the confirmation.
    const Case cases[] = {
        {"menu answer with trailing text",
         "2abc\n",
         {{2, std::string(29, ' ') + "Setup for TAMBRI"}, {3, ""}, {4, driveQuestion}, {5, ""}},
         {4, 63}},
        {"long drive starts the screen over",
         "2\nAB\n",
         {{2, std::string(29, ' ') + "Setup for TAMBRI"}, {3, ""}, {4, driveQuestion}, {5, ""}},
         {4, 63}},
        {"line length",
         "2\n\n",
         {{4, driveQuestion},
          {5, "Please enter your desired line length for the editor. The default"},
          {6, "length is 79, minimum is 21 and maximum is 79 ?"}},
         {6, 49}},
        {"refused line length repeats both lines below",
         "2\n\n80\n",
         {{6, "length is 79, minimum is 21 and maximum is 79 ? 80"},
          {7, "Please enter your desired line length for the editor. The default"},
          {8, "length is 79, minimum is 21 and maximum is 79 ?"}},
         {8, 49}},
        {"tab stops after an empty row",
         "2\n\n\n",
         {{6, "length is 79, minimum is 21 and maximum is 79 ?"},
          {7, ""},
          {8, "Please enter default tab stops for the editor by indicating"},
          {9, "column numbers separated by semicolons . The default is"},
          {10, "5;10;20;30;40;50. Please enter your choice here :?"}},
         {10, 52}},
        {"tab stops again right below the rejection",
         "2\n\n\n\nN",
         {{14, "Is that correct (Y/N) :N"},
          {15, "Please enter default tab stops for the editor by indicating"},
          {16, "column numbers separated by semicolons . The default is"},
          {17, "5;10;20;30;40;50. Please enter your choice here :?"}},
         {17, 52}},
        {"text colour asked again after an empty row",
         "2\n\n\n\nY0\n",
         {{15, ""},
          {16, "Choose the color combination for TEXT :? 0"},
          {17, ""},
          {18, "Choose the color combination for TEXT :?"}},
         {18, 42}},
        {"highlight colour asked again right below",
         "2\n\n\n\nY1\n0\n",
         {{16, "Choose the color combination for TEXT :? 1"},
          {17, "Choose the color combination for HIGHLIGHTING :? 0"},
          {18, "Choose the color combination for HIGHLIGHTING :?"}},
         {18, 50}},
        {"disk reminder",
         "2\n\n\n\nY1\n2\n",
         {{17, "Choose the color combination for HIGHLIGHTING :? 2"},
          {18, "TAMBRI disk should be in default drive. Press ENTER?"}},
         {18, 54}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDirectory directory;
        const ScenarioRun run = runScenario(c.keys, directory.path());
        EXPECT_EQ(run.outcome.reason, EndReason::KeysSpent);
        expectRows(run, c.rows);
        EXPECT_EQ(finalCursor(run), c.cursor);
        // Every case stops before the reminder is answered, so no file has been written yet.
        EXPECT_TRUE(directory.names().empty());
    }
}

TEST(EditorSetupTest, ColoursFollowTheSteps) {
    TempDirectory directory;
    const ScenarioRun run = runScenario("2\n\n\n\nY1\n2\n", directory.path());
    // The grid's own colours are checked with the chooser; around it the questions are in
    // 7 on 0 and the reminder in light red, after one beep.
    EXPECT_EQ(run.attributeAt(1, 1), 0x0A);
    EXPECT_EQ(run.attributeAt(16, 1), 0x07);
    EXPECT_EQ(run.attributeAt(17, 1), 0x07);
    EXPECT_EQ(run.attributeAt(18, 1), 0x0C);
    EXPECT_EQ(run.attributeAt(18, 51), 0x0C);
    EXPECT_EQ(run.events("beep").size(), 1u);

    // A separate run that stops at the first question, to check that the heading and the drive
    // question are in 0x0A.
    TempDirectory first;
    const ScenarioRun firstScreen = runScenario("2\n", first.path());
    EXPECT_EQ(firstScreen.attributeAt(2, 30), 0x0A);
    EXPECT_EQ(firstScreen.attributeAt(4, 1), 0x0A);
}

}  // namespace
}  // namespace tambri::testing
