/*
 * Checks TabStopParser::parse directly on a text and a line length. Then, through the editor
 * setup, it checks how the accepted columns are listed above the confirmation question and which
 * keys there send the tab stops back to be asked again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "setup/TabStopParser.h"
#include "support/Scenario.h"
#include "support/SetupScreenChecks.h"
#include "support/TempDirectory.h"

namespace tambri::testing {
namespace {

// The cases pin down these rules. A column must lie strictly between 1 and the line length. Each
// field is read as its leading number, with inner blanks skipped, and rounded to the nearest whole
// number. Values too large for 16 bits, or negative, are dropped. At most ten passing columns are
// kept. Trace: in "1;2;...;7;80;8;...", 1 and 80 fail and are not counted, so the ten kept are 2
// to 11.
TEST(TabStopParserTest, KeepsColumnsBetweenOneAndTheLineLength) {
    struct Case {
        const char* name;
        const char* text;
        int lineLength;
        std::vector<int> columns;
    };
    const Case cases[] = {
        {"default list", "5;10;20;30;40;50", 79, {5, 10, 20, 30, 40, 50}},
        {"column 1 and the line length dropped", "1;79", 79, {}},
        {"blanks around fields", " 8 ; 16", 79, {8, 16}},
        {"empty and non-numeric fields", "4;;x;9", 79, {4, 9}},
        {"eleven passing columns keep ten", "2;3;4;5;6;7;8;9;10;11;12;13", 79, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {"failing columns do not count towards ten",
         "1;2;3;4;5;6;7;80;8;9;10;11;12",
         79,
         {2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {"rounded to the nearest column", "1.6;78.4;78.6", 79, {2, 78}},
        {"too large for 16 bits or negative", "99999;40000;-5;7", 79, {7}},
        {"a field's leading number", "12abc;3x4", 79, {12, 3}},
        {"blanks inside a number are skipped", "1 2;3", 79, {12, 3}},
        {"shorter line length", "20;21;2", 21, {20, 2}},
        {"no separator", "30", 79, {30}},
        {"trailing separator", "5;", 79, {5}},
        {"separators only", ";;;", 79, {}},
        {"empty", "", 79, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TabStopParser::parse(c.text, c.lineLength), c.columns);
    }
}

// An 80-column row holding `texts` at their columns and blanks elsewhere, trailing blanks
// removed as shownRow removes them.
std::string rowHolding(const std::vector<std::pair<int, std::string>>& texts) {
    // Starts as 80 blanks and writes each text at its 1-based column. Trimming trailing blanks
    // turns an all-blank row into an empty one, since npos + 1 wraps to 0.
    std::string row(80, ' ');
    for (const auto& [column, text] : texts) row.replace(static_cast<std::size_t>(column - 1), text.size(), text);
    row.erase(row.find_last_not_of(' ') + 1);
    return row;
}

// The editor setup with line length 79, stopped at the question that confirms the tab stops;
// the heading stands on row 11.
TEST(TabStopParserTest, ShowsTheColumnsInPrintZonesAboveTheQuestion) {
    struct Case {
        const char* name;
        const char* answer;
        std::vector<ShownRow> rows;
        int questionRow;
    };
    // Each column is shown as " n " in a 14-column zone starting at 1, 15, 29, 43, 57 or 71, six
    // to a row. Six columns fill row 12 and leave row 13 empty, which pushes the question down to
    // row 14. Ten columns give six on row 12 and four on row 13.
    const Case cases[] = {
        {"no columns leave an empty row", "1;79", {{12, ""}}, 13},
        {"blanks around fields", " 8 ; 16", {{12, rowHolding({{1, " 8 "}, {15, " 16 "}})}}, 13},
        {"empty and non-numeric fields", "4;;x;9", {{12, rowHolding({{1, " 4 "}, {15, " 9 "}})}}, 13},
        {"a full row goes on to the next, which stays empty",
         "",
         {{12, rowHolding({{1, " 5 "}, {15, " 10 "}, {29, " 20 "}, {43, " 30 "}, {57, " 40 "}, {71, " 50 "}})},
          {13, ""}},
         14},
        {"ten columns over two rows",
         "2;3;4;5;6;7;8;9;10;11;12;13",
         {{12, rowHolding({{1, " 2 "}, {15, " 3 "}, {29, " 4 "}, {43, " 5 "}, {57, " 6 "}, {71, " 7 "}})},
          {13, rowHolding({{1, " 8 "}, {15, " 9 "}, {29, " 10 "}, {43, " 11 "}})}},
         14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDirectory directory;
        // Enter takes drive C and line length 79 before the tab-stop answer; an empty answer uses
        // the default list.
        const ScenarioRun run = runScenario(std::string("2\n\n\n") + c.answer + "\n", directory.path());
        expectRows(run, {{11, "Tabs stops are set at"}});
        EXPECT_EQ(run.textAt(11, 1, 22), "Tabs stops are set at ");
        expectRows(run, c.rows);
        expectRows(run, {{c.questionRow, "Is that correct (Y/N) :"}});
        // Column 24 lies just after the 23-character question.
        EXPECT_EQ(finalCursor(run), std::make_pair(c.questionRow, 24));
        EXPECT_TRUE(run.session->display().cursorVisible);
    }
}

TEST(TabStopParserTest, OnlyNOrLowerCaseNRejectsTheColumns) {
    struct Case {
        const char* key;
        bool rejects;
    };
    // Any key other than N or n, F1 included, accepts the columns and moves on to the colour
    // screen.
    const Case cases[] = {{"N", true}, {"n", true}, {"Y", false}, {"y", false}, {"q", false}, {"{F1}", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        TempDirectory directory;
        // Default tab stops: the question stands on row 14.
        const ScenarioRun run = runScenario(std::string("2\n\n\n\n") + c.key, directory.path());
        if (c.rejects) {
            expectRows(run,
                       {{14, std::string("Is that correct (Y/N) :") + c.key},
                        {15, "Please enter default tab stops for the editor by indicating"}});
        } else {
            expectRows(run, {{1, "Select the color choice for colors in EDITOR program:"}});
        }
    }
}

}  // namespace
}  // namespace tambri::testing
