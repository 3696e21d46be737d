/*
 * Runs the program from its start menu on scripted keys and checks the screen it leaves behind.
 * The checks cover the light-green title and notice rows, the menu text, and how the typed choice
 * is echoed. They also show that a refused choice clears the screen and draws the menu again on
 * its own. Each test gets a fresh temporary folder from the fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/Scenario.h"
#include "support/TempDirectory.h"

namespace tambri::testing {
namespace {

const std::string kBlankRow(80, ' ');
const std::string kOptions = "(1)Begin IMAGE Program    (2)Setup TAMBRI   (3)Setup Create    (4)END";
// Background times 16 plus foreground, as the colour chooser test builds attributes, so 0x0a is
// colour 10 on 0.
constexpr int kLightGreenOnBlack = 0x0a;

class StartMenuTest : public ::testing::Test {
protected:
    TempDirectory directory_;
};

TEST_F(StartMenuTest, TitleLinesInLightGreenThenTheMenu) {
    const ScenarioRun run = runScenario("4\n", directory_.path());
    EXPECT_EQ(run.outcome.reason, EndReason::ProgramEnded);
    EXPECT_EQ(run.outcome.exitStatus, 0);

    EXPECT_EQ(run.textAt(3, 28, 24), "TAMBRI UTILITIES PROGRAM");
    // The blanks on either side pin the 24-character title to columns 28 to 51.
    EXPECT_EQ(run.textAt(3, 27, 1), " ");
    EXPECT_EQ(run.textAt(3, 52, 1), " ");
    // The notice line's words are ours, but it is 38 characters centred: columns 21 to 58.
    EXPECT_EQ(run.textAt(5, 20, 1), " ");
    EXPECT_NE(run.textAt(5, 21, 1), " ");
    EXPECT_NE(run.textAt(5, 58, 1), " ");
    EXPECT_EQ(run.textAt(5, 59, 1), " ");
    for (int column = 28; column <= 51; ++column) EXPECT_EQ(run.attributeAt(3, column), kLightGreenOnBlack) << column;
    for (int column = 21; column <= 58; ++column) EXPECT_EQ(run.attributeAt(5, column), kLightGreenOnBlack) << column;

    EXPECT_EQ(run.textAt(12, 1, 16), "Menu of options:");
    EXPECT_EQ(run.row(13), kBlankRow);
    EXPECT_EQ(run.row(14), kBlankRow);
    EXPECT_EQ(run.textAt(15, 1, static_cast<int>(kOptions.size())), kOptions);
    EXPECT_EQ(run.row(16), kBlankRow);
    // Whole-line entry shows no "? ": the typed choice follows the colon.
    EXPECT_EQ(run.textAt(17, 1, 10), "CHOOSE :4 ");
    EXPECT_EQ(run.attributeAt(17, 1), kLightGreenOnBlack);
}

TEST_F(StartMenuTest, ChoiceFourInOtherSpellingsEndsWithTheScreenUnchanged) {
    // Each spelling counts as choice 4 and ends the program. The echo after the colon keeps the
    // characters exactly as they were typed.
    for (const char* choice : {"4abc", " 4", "3.6"}) {
        SCOPED_TRACE(choice);
        const ScenarioRun run = runScenario(std::string(choice) + "\n", directory_.path());
        EXPECT_EQ(run.outcome.reason, EndReason::ProgramEnded);
        EXPECT_EQ(run.textAt(3, 28, 24), "TAMBRI UTILITIES PROGRAM");
        EXPECT_EQ(run.textAt(17, 1, 8 + static_cast<int>(std::string(choice).size())),
                  "CHOOSE :" + std::string(choice));
        ASSERT_FALSE(run.trace.empty());
        // The last trace event is a normal program end, so nothing ran after the choice.
        EXPECT_EQ(run.trace.back(), (nlohmann::json{{"event", "end"}, {"reason", "program"}}));
    }
}

TEST_F(StartMenuTest, RefusedChoiceShowsTheMenuAlone) {
    // The empty string stands for a bare Enter.
    for (const char* choice : {"0", "5", "x", ""}) {
        SCOPED_TRACE(std::string("choice \"") + choice + "\"");
        const ScenarioRun run = runScenario(std::string(choice) + "\n", directory_.path());
        // The script is spent at the second CHOOSE, so the menu is still waiting.
        EXPECT_EQ(run.outcome.reason, EndReason::KeysSpent);
        // Rows 1 to 11 are blank, so the title screen was cleared before the menu was drawn again.
        for (int row = 1; row <= 11; ++row) EXPECT_EQ(run.row(row), kBlankRow) << "row " << row;
        EXPECT_EQ(run.textAt(12, 1, 17), "Menu of options: ");
        EXPECT_EQ(run.row(13), kBlankRow);
        EXPECT_EQ(run.row(14), kBlankRow);
        EXPECT_EQ(run.textAt(15, 1, static_cast<int>(kOptions.size())), kOptions);
        EXPECT_EQ(run.row(16), kBlankRow);
        EXPECT_EQ(run.row(17), "CHOOSE :" + std::string(72, ' '));
        for (int row = 18; row <= 25; ++row) EXPECT_EQ(run.row(row), kBlankRow) << "row " << row;
        EXPECT_EQ(run.attributeAt(12, 1), kLightGreenOnBlack);

        const std::vector<nlohmann::json> waits = run.events("wait");
        ASSERT_FALSE(waits.empty());
        // Column 9 is just past the 8 characters of "CHOOSE :", where the next answer will be
        // typed.
        EXPECT_EQ(waits.back().at("cursor"), (nlohmann::json{17, 9}));
    }
}

}  // namespace
}  // namespace tambri::testing
