#include <gtest/gtest.h>

#include <array>
#include <string>

#include "support/Scenario.h"
#include "support/SetupScreenChecks.h"
#include "support/TempDirectory.h"

namespace tambri::testing {
namespace {

// The combinations as the two published lists give them, foregrounds then backgrounds.
constexpr std::array<int, 50> kForegrounds = {7, 0,  1, 2,  3,  4,  5,  6,  8,  9, 10, 11, 12, 13, 14, 15, 1,
                                              9, 12, 4, 15, 11, 12, 13, 14, 15, 0, 11, 1,  14, 15, 0,  1,  4,
                                              8, 15, 0, 11, 13, 14, 15, 0,  11, 1, 14, 15, 0,  1,  4,  8};
constexpr std::array<int, 50> kBackgrounds = {0, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7,
                                              7, 7, 7, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 3,
                                              3, 4, 4, 4, 4, 4, 5, 5, 5, 5, 5, 6, 6, 6, 6, 6};

int attributeOfEntry(int number) {
    const auto index = static_cast<std::size_t>(number - 1);
    return kBackgrounds[index] * 16 + kForegrounds[index];
}

// The editor setup with every default, stopped at its first colour question, so that the
// grid stands on the final screen below "Select the color choice ..." on row 1.
constexpr std::string_view kUpToEditorGrid = "2\n\n\n\nY";

TEST(ColourChooserTest, GridShowsItsHeadingBetweenEmptyRowsThenTenRowsOfSamplesEachInItsOwnColours) {
    TempDirectory directory;
    const ScenarioRun run = runScenario(kUpToEditorGrid, directory.path());

    expectRows(run,
               {{1, "Select the color choice for colors in EDITOR program:"},
                {2, ""},
                {3, "Color choices"},
                {4, ""},
                {15, ""},
                {16, "Choose the color combination for TEXT :?"}});
    EXPECT_EQ(run.textAt(3, 1, 14), "Color choices ");
    EXPECT_EQ(run.attributeAt(3, 1), 0x0A) << "the heading keeps the start-up colours";

    const std::array<int, 5> sampleColumns = {1, 15, 30, 45, 60};
    for (int number = 1; number <= 50; ++number) {
        SCOPED_TRACE("entry " + std::to_string(number));
        const int row = 5 + (number - 1) / 5;
        const int position = (number - 1) % 5;
        const int column = sampleColumns[static_cast<std::size_t>(position)];
        // "Color", then the number with its leading and trailing blank: "Color  7 ".
        const std::string sample = "Color  " + std::to_string(number) + " ";
        EXPECT_EQ(run.textAt(row, column, static_cast<int>(sample.size())), sample);
        for (int offset = 0; offset < static_cast<int>(sample.size()); ++offset) {
            EXPECT_EQ(run.attributeAt(row, column + offset), attributeOfEntry(number)) << "column " << column + offset;
        }
        if (position == 0) continue;
        // The blanks between the previous sample and this one were written after this
        // sample's colours were set.
        const int previousEnd = sampleColumns[static_cast<std::size_t>(position - 1)] + (number - 1 < 10 ? 9 : 10);
        for (int blank = previousEnd; blank < column; ++blank) {
            EXPECT_EQ(run.textAt(row, blank, 1), " ") << "column " << blank;
            EXPECT_EQ(run.attributeAt(row, blank), attributeOfEntry(number)) << "column " << blank;
        }
    }
}

// Choices typed at the authoring setup's single colour question; the pair lands on the
// second line of its settings file.
TEST(ColourChooserTest, OnlyNumbersOneToFiftyChooseAnEntry) {
    struct Case {
        const char* name;
        const char* answers;
        const char* pairLine;
    };
    // One case a line reads as a table.
    // clang-format off
    const Case cases[] = {
        {"first entry", "1\n", " 7 , 0 "},
        {"last entry", "50\n", " 8 , 6 "},
        {"white on blue", "21\n", " 15 , 1 "},
        {"zero asks again", "0\n17\n", " 1 , 7 "},
        {"empty asks again", "\n2\n", " 0 , 7 "},
        {"beyond the table asks again", "51\n-1\n32767\n3\n", " 1 , 0 "},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDirectory directory;
        const ScenarioRun run = runScenario(std::string("3\n\n") + c.answers + "\nN", directory.path());
        EXPECT_EQ(run.outcome.reason, EndReason::KeysSpent);
        EXPECT_EQ(directory.read("ZORUZA.INI"), std::string("C\r\n") + c.pairLine + "\r\n");
    }
}

}  // namespace
}  // namespace tambri::testing
