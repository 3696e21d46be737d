/*
 * Drives the utilities program through menu choice 3 with typed keys, each run in a fresh
 * temporary directory, and checks what it leaves behind: the exact bytes of ZORUZA.INI, the rows,
 * cursor and attributes on screen where the keys run out, and the beeps. A line feed in a key
 * string stands for Enter. A finished run ends with its keys spent, because after writing the file
 * the program is back at the title waiting for a choice.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/Scenario.h"
#include "support/ScreenRows.h"
#include "support/SetupScreenChecks.h"
#include "support/TempDirectory.h"

namespace tambri::testing {
namespace {

// Trace of the first case: Enter takes drive C, 21 is the colour choice and is written as " 15 , 1
// ", Enter answers the disk reminder, and N declines meanings, which leaves two CRLF-ended lines.
// The case whose keys stop at the function-key question expects the same two lines, so the file is
// written before that question is asked.
TEST(AuthoringSetupTest, WritesTheAnswersToZoruzaIni) {
    struct Case {
        const char* name;
        std::string answers;  // after "3" at the menu
        // Expected file bytes; each meaning is written between double quotes, with the quotes and
        // blanks inside left as typed.
        std::string settings;
    };
    const Case cases[] = {
        {"no meanings", "\n21\n\nN", "C\r\n 15 , 1 \r\n"},
        {"lower-case no, lower-case drive", "b\n1\n\nn", "b\r\n 7 , 0 \r\n"},
        {"keys run out at the function-key question", "\n21\n\n", "C\r\n 15 , 1 \r\n"},
        {"long drives asked again", "AB\nxyz\nD\n1\n\nN", "D\r\n 7 , 0 \r\n"},
        {"eight empty meanings", "\n21\n\nY" + repeated("\n", 8), "C\r\n 15 , 1 \r\n" + repeated("\"\"\r\n", 8)},
        {"meanings written unchanged",
         "\n2\n\nyNext page\nHe said \"hi\", then left\n  blanks kept  \n,\n\"\n\n\nlast\n",
         "C\r\n 0 , 7 \r\n\"Next page\"\r\n\"He said \"hi\", then left\"\r\n\"  blanks kept  \"\r\n\",\"\r\n"
         "\"\"\"\r\n\"\"\r\n\"\"\r\n\"last\"\r\n"},
        {"a meaning edited: a cursor key ends Ins",
         "\n1\n\nyhello{Ins}{Left}{Left}X\n" + repeated("\n", 7),
         "C\r\n 7 , 0 \r\n\"helXo\"\r\n" + repeated("\"\"\r\n", 7)},
        {"other keys before the answer",
         "\n1\n\nxq{F1}{Esc}\nY" + repeated("\n", 8),
         "C\r\n 7 , 0 \r\n" + repeated("\"\"\r\n", 8)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new directory for each case, so names() sees only the file this case wrote.
        TempDirectory directory;
        const ScenarioRun run = runScenario("3\n" + c.answers, directory.path());
        EXPECT_EQ(run.outcome.reason, EndReason::KeysSpent);
        EXPECT_EQ(directory.names(), std::vector<std::string>{"ZORUZA.INI"});
        EXPECT_EQ(directory.read("ZORUZA.INI"), c.settings);
    }
}

// The older file, which had a meanings line, is replaced whole rather than merged, and the title
// menu comes back afterwards.
TEST(AuthoringSetupTest, ReplacesAnOlderFileAndRestartsAtTheTitle) {
    TempDirectory directory;
    directory.write("ZORUZA.INI", "A\r\n 1 , 7 \r\n\"old\"\r\n");
    const ScenarioRun run = runScenario("3\n\n21\n\nN", directory.path());

    EXPECT_EQ(directory.read("ZORUZA.INI"), "C\r\n 15 , 1 \r\n");
    EXPECT_EQ(run.textAt(3, 28, 24), "TAMBRI UTILITIES PROGRAM");
    EXPECT_EQ(run.attributeAt(3, 28), 0x0A);
    expectRows(run, {{17, "CHOOSE :"}});
}

// What stands on the screen when the keys run out at each step.
TEST(AuthoringSetupTest, ShowsEachQuestionInItsPlace) {
    struct Case {
        const char* name;
        std::string keys;
        std::vector<ShownRow> rows;
        std::pair<int, int> cursor;
    };
    // Twenty-nine blanks before the heading put it at column 30.
    const std::string heading = std::string(29, ' ') + "ZORUZA SETUP";
    const std::string driveQuestion = "Enter the letter of the default storage disk (C is default):?";
    const std::string functionKeyQuestion = "Do you wish to setup meanings for function keys 1 to 8 (Y/N) ?";
    // The cursor columns show two prompt styles. The drive and number prompts leave one blank
    // after the question mark (the drive question is 61 characters, so the cursor is at 63). The
    // function-key question and " 1 )" put the cursor straight after the prompt. In "second
    // meaning" the rows have scrolled up by one, so the function-key question has moved from row
    // 20 to row 19.
    const Case cases[] = {
        {"menu answer with a leading blank", " 3\n", {{2, heading}, {3, ""}, {4, driveQuestion}, {5, ""}}, {4, 63}},
        {"long drive asked again below",
         "3\nAB\n",
         {{2, heading}, {4, driveQuestion + " AB"}, {5, driveQuestion}},
         {5, 63}},
        {"colour asked again after an empty row",
         "3\n\n0\n",
         {{4, driveQuestion},
          {5, "Select the color choice for highlighting in ZORUZA program:"},
          {6, ""},
          {7, "Color choices"},
          {8, ""},
          {19, ""},
          {20, "Please choose by number :? 0"},
          {21, ""},
          {22, "Please choose by number :?"}},
         {22, 28}},
        {"disk reminder",
         "3\n\n21\n",
         {{20, "Please choose by number :? 21"},
          {21, ""},
          {22, "TAMBRI Disk should be in default drive. Press ENTER?"}},
         {22, 54}},
        {"function-key question", "3\n\n21\n\n", {{23, ""}, {24, functionKeyQuestion}}, {24, 63}},
        {"first meaning",
         "3\n\n21\n\nY",
         {{20, functionKeyQuestion + "YES"},
          {21, ""},
          {22, "Enter the meanings of the following function keys"},
          {23, ""},
          {24, " 1 )"}},
         {24, 5}},
        {"second meaning",
         "3\n\n21\n\nYNext page\n",
         {{19, functionKeyQuestion + "YES"}, {23, " 1 )Next page"}, {24, " 2 )"}},
         {24, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDirectory directory;
        const ScenarioRun run = runScenario(c.keys, directory.path());
        EXPECT_EQ(run.outcome.reason, EndReason::KeysSpent);
        expectRows(run, c.rows);
        EXPECT_EQ(finalCursor(run), c.cursor);
    }
}

// Attributes step by step: the heading and colour question are 0x0A, answer rows are 0x07 and the
// disk reminder is 0x0C across its text, with one beep in the whole run.
TEST(AuthoringSetupTest, ColoursAndCursorFollowTheSteps) {
    TempDirectory directory;
    const ScenarioRun run = runScenario("3\n\n21\n\n", directory.path());
    EXPECT_EQ(run.attributeAt(2, 30), 0x0A);
    EXPECT_EQ(run.attributeAt(5, 1), 0x0A);
    EXPECT_EQ(run.attributeAt(20, 1), 0x07);
    EXPECT_EQ(run.attributeAt(22, 1), 0x0C);
    EXPECT_EQ(run.attributeAt(22, 51), 0x0C);
    EXPECT_EQ(run.attributeAt(24, 1), 0x07);
    EXPECT_EQ(run.events("beep").size(), 1u);
    EXPECT_TRUE(run.session->display().cursorVisible);
}

// Letters, F1, Esc, Enter, digits, a blank and Up pressed at the function-key question must leave
// the screen, every attribute, the cursor and the file exactly as they are in a run that stops at
// that question.
TEST(AuthoringSetupTest, OtherKeysAtTheFunctionKeyQuestionChangeNothing) {
    TempDirectory before;
    const ScenarioRun asked = runScenario("3\n\n21\n\n", before.path());
    TempDirectory after;
    const ScenarioRun pressed = runScenario("3\n\n21\n\nxq{F1}{Esc}\n5 {Up}", after.path());

    EXPECT_EQ(pressed.screen, asked.screen);
    for (int row = 1; row <= 25; ++row) {
        for (int column = 1; column <= 80; ++column) {
            // ASSERT stops at the first cell that differs, and the streamed row,column names it,
            // instead of reporting up to 2000 failures.
            ASSERT_EQ(pressed.attributeAt(row, column), asked.attributeAt(row, column)) << row << "," << column;
        }
    }
    EXPECT_EQ(finalCursor(pressed), finalCursor(asked));
    EXPECT_EQ(after.read("ZORUZA.INI"), before.read("ZORUZA.INI"));
}

}  // namespace
}  // namespace tambri::testing
