/*
 * Tests the image maker in two ways. Whole-program scenarios type keys from the title screen and
 * check the text rows, the pixels and the recorded palette, tone and wait events. Direct runs
 * drive ImageMaker or runProgram on an EmulatedPc wrapped in ObservedGraphics, which counts the
 * calls that can change the screen and can throw a Failure on a chosen one. A direct run ends when
 * the fake host's keys run out, which shows as SessionEnd, so each such test expects that throw.
 * Pixel checks on the 10 by 8 image rest on the grid geometry given above kTenByEight.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "hosts/headless/KeyNotation.h"
#include "image/EditScreen.h"
#include "image/ImageMaker.h"
#include "pc/EmulatedPc.h"
#include "platform/Failure.h"
#include "platform/ProgramFlow.h"
#include "program/TopLoop.h"
#include "support/FakeHost.h"
#include "support/Scenario.h"
#include "support/ScreenRows.h"
#include "support/TempDirectory.h"

namespace tambri {
namespace {

using testing::helpRow;
using testing::row40;
using testing::runScenario;
using testing::ScenarioRun;
using testing::TempDirectory;

// From the title screen: the image maker, a new image of 10 by 8. Its grid runs from
// (91, 67) to (151, 115), so cell (x, y) has its centre at (94 + 6x, 70 + 6y); its
// actual-size view starts at (276, 14).
constexpr std::string_view kTenByEight = "1\nn10\n8\n";

// Each call gets its own TempDirectory, which lasts only for the run, so no case sees another's
// files.
ScenarioRun runImageMaker(const std::string& keys) {
    const TempDirectory directory;
    return runScenario(keys, directory.path());
}

// Where the cursor's plus shows on the 10 by 8 image: the one empty cell whose centre is
// lit, checked over every cell.
void expectCursorAt(const ScenarioRun& run, CellPosition expected) {
    // Every centre must be dark except the expected one, so this holds only while no cell is
    // painted; for expected (3, 4) the lit centre is (112, 94).
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 10; ++x) {
            const bool here = expected == CellPosition{x, y};
            EXPECT_EQ(run.pixel(94 + 6 * x, 70 + 6 * y), here ? 3 : 0) << "centre of cell " << x << "," << y;
        }
    }
}

TEST(ImageMakerTest, EntryScreenEchoesOnlyNewThenAsksTheWidth) {
    // "1" and Enter choose the image maker; "x" and "Q" are not N or O and leave no trace, and "n"
    // echoes NEW on the question's row.
    const ScenarioRun run = runImageMaker("1\nxQn");

    ASSERT_EQ(run.row(1).size(), 40u) << "the 40-column text of the graphics screen";
    EXPECT_EQ(run.textAt(10, 11, 18), "TAMBRI IMAGE MAKER");
    // The title's row carries a notice in columns 7 to 39, with blanks on either side.
    EXPECT_EQ(run.textAt(12, 1, 6), "      ");
    EXPECT_NE(run.textAt(12, 7, 1), " ") << "the notice line starts at column 7";
    EXPECT_EQ(run.textAt(12, 40, 1), " ") << "the notice line ends before column 40";
    EXPECT_EQ(run.row(15), row40("Specify (N)ew image or (O)ld?NEW"));
    EXPECT_EQ(run.row(16), row40(""));
    EXPECT_EQ(run.row(17), row40(""));
    EXPECT_EQ(run.row(18), row40("Specify width of image (2 to 40) ? "));
}

TEST(ImageMakerTest, SizeOutsideItsRangeIsAskedAgain) {
    struct Case {
        const char* name;
        std::string keys;
        std::vector<std::pair<int, std::string>> rows;
    };
    const std::string width = "Specify width of image (2 to 40) ? ";
    const std::string height = "Specify height of image (2 to 30) ? ";
    // A refused answer leaves two blank rows and the question is asked again three rows down:
    // width 1 on row 18, then 41 on row 21, then the width again on row 24. Once the width is
    // taken, only the height is asked again.
    const Case cases[] = {
        {"width 1 then 41", "1\nn1\n41\n", {{18, width + "1"}, {19, ""}, {20, ""}, {21, width + "41"}, {24, width}}},
        {"height 31, width not asked again",
         "1\nn5\n31\n",
         {{18, width + "5"}, {21, height + "31"}, {22, ""}, {23, ""}, {24, height}}},
        {"height 1", "1\nn40\n1\n", {{18, width + "40"}, {21, height + "1"}, {24, height}}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const ScenarioRun run = runImageMaker(row.keys);
        for (const auto& [number, text] : row.rows) EXPECT_EQ(run.row(number), row40(text)) << "row " << number;
        // The editing screen would light this pixel, so dark means every answer so far was
        // refused.
        EXPECT_EQ(run.pixel(257, 79), 0) << "no editing screen yet";
    }
}

// "12abc" after the width question's "? " ends in the row's last column: Enter then ends the
// line without an empty row, so the refusal stands on the very next row, as on the PC.
TEST(ImageMakerTest, AnAnswerEndingInTheLastColumnLeavesNoEmptyRow) {
    const TempDirectory directory;
    // The 35-character question plus "12abc" fills all 40 columns. That answer is not a number, so
    // the refusal comes next and "5" is typed after the "? " prompt.
    const ScenarioRun run = runScenario("1\nn12abc\n5\n", directory.path());
    EXPECT_EQ(run.row(18), row40("Specify width of image (2 to 40) ? 12abc"));
    EXPECT_EQ(run.row(19), row40("?Redo from start"));
    EXPECT_EQ(run.row(20), row40("? 5"));
}

TEST(ImageMakerTest, NewImageShowsEmptyGridHelpLineAndCursorAtOrigin) {
    // The grid's corners (91, 67) and (151, 115) are lit, and (152, 115) just past its right edge
    // is dark. Entering the editor applies colours once, background 0 and palette 0, and plays no
    // tone.
    const ScenarioRun run = runImageMaker(std::string(kTenByEight));

    EXPECT_EQ(run.row(24), helpRow());
    EXPECT_EQ(run.pixel(91, 67), 3);
    EXPECT_EQ(run.pixel(151, 115), 3);
    EXPECT_EQ(run.pixel(152, 115), 0);
    EXPECT_EQ(run.pixel(95, 71), 0) << "the grid is empty";
    expectCursorAt(run, {0, 0});
    const auto palettes = run.events("palette");
    ASSERT_EQ(palettes.size(), 1u);
    EXPECT_EQ(palettes[0]["background"], 0);
    EXPECT_EQ(palettes[0]["palette"], 0);
    EXPECT_TRUE(run.events("tone").empty());
}

TEST(ImageMakerTest, CursorKeysMoveWithinTheImage) {
    struct Case {
        const char* keys;
        CellPosition cursor;
    };
    // Home goes to (0, 0), End to column 9 and PgUp and PgDn to rows 0 and 7, each keeping the
    // other coordinate. Moves past an edge stop at it. F3, Ins, Del and F10 leave the cursor where
    // {Right} put it.
    const Case cases[] = {
        {"{Right 3}{Down 4}", {3, 4}},
        {"{Right 3}{Down 4}{Home}", {0, 0}},
        {"{Right 3}{Down 4}{End}", {9, 4}},
        {"{Right 3}{Down 4}{PgUp}", {3, 0}},
        {"{Right 3}{Down 4}{PgDn}", {3, 7}},
        {"{Right 20}{Down 20}", {9, 7}},
        {"{Right 2}{Down 2}{Left 5}{Up 5}", {0, 0}},
        {"{Right}{F3}{Ins}{Del}{F10}", {1, 0}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.keys);
        const ScenarioRun run = runImageMaker(std::string(kTenByEight) + row.keys);
        expectCursorAt(run, row.cursor);
        EXPECT_EQ(run.row(24), helpRow());
    }
}

TEST(ImageMakerTest, FunctionKeysCycleBackgroundAndPaletteWithTheirTones) {
    // F1 pressed 16 times steps the background, and F2 pressed twice toggles the palette; each
    // press plays its own tone.
    const ScenarioRun run = runImageMaker(std::string(kTenByEight) + "{F1 16}{F2 2}");

    std::vector<std::pair<int, int>> expectedColours = {{0, 0}};  // the editing screen's own
    // Press n sets background n % 16, so the 16th press wraps back to 0.
    for (int press = 1; press <= 16; ++press) expectedColours.emplace_back(press % 16, 0);
    expectedColours.emplace_back(0, 1);
    // F2 turns palette 1 on and then off again, each time with background 0 after F1's wrap.
    expectedColours.emplace_back(0, 0);
    std::vector<std::pair<int, int>> colours;
    for (const auto& event : run.events("palette")) colours.emplace_back(event["background"], event["palette"]);
    EXPECT_EQ(colours, expectedColours);

    std::vector<std::string> expectedMusic(16, "mfo1a16");
    expectedMusic.insert(expectedMusic.end(), 2, "mfo2a16");
    std::vector<std::string> music;
    for (const auto& event : run.events("tone")) music.push_back(event["music"]);
    EXPECT_EQ(music, expectedMusic);
    expectCursorAt(run, {0, 0});
}

TEST(ImageMakerTest, TypedCharacterPaintsItsNumericValue) {
    struct Case {
        const char* key;
        int shownColour;
    };
    // Each row first paints 3, so that a key giving 0 visibly paints.
    const Case cases[] = {{"2", 2}, {"5", 1}, {"7", 3}, {"4", 0}, {"0", 0}, {" ", 0}, {"x", 0}, {"\n", 0}};
    for (const Case& row : cases) {
        SCOPED_TRACE(std::string("key '") + row.key + "'");
        const ScenarioRun run = runImageMaker(std::string(kTenByEight) + "3" + row.key);
        // Cell (0, 0): (95, 71) is inside it and off the cursor's plus.
        EXPECT_EQ(run.pixel(95, 71), row.shownColour);
        // A second point of cell (0, 0), also off the plus, so the whole cell is filled.
        EXPECT_EQ(run.pixel(93, 69), row.shownColour);
        EXPECT_EQ(run.pixel(276, 14), row.shownColour) << "actual size";
        // The plus is drawn in contrast to the cell: dark over colour 3, lit over any other.
        EXPECT_EQ(run.pixel(94, 70), row.shownColour == 3 ? 0 : 3) << "the cursor drawn again";
        EXPECT_EQ(run.row(24), helpRow());
    }
}

// The echo of a (Y/N) question runs up to the row's last column, 31 keys after "End (Y/N)" and
// 23 after "ERASE IMAGE (Y/N)", and stops there: the keys after it show nowhere and nothing
// scrolls.
TEST(ImageMakerTest, QuestionEchoesKeysUpToColumnForty) {
    struct Case {
        const char* name;
        std::string keys;
        int column;  // where `text` starts on row 24
        std::string text;
    };
    // "End (Y/N)" takes 9 columns, so 31 echoed keys reach column 40; "ERASE IMAGE (Y/N)" takes
    // 17, which leaves 23.
    const Case cases[] = {
        {"End, a and b", "eab", 1, row40("End (Y/N)ab")},
        {"End, 31 keys fill the row", "e" + std::string(31, 'x'), 1, "End (Y/N)" + std::string(31, 'x')},
        {"End, 33 keys of which 31 show", "e" + std::string(31, 'x') + "zz", 1, "End (Y/N)" + std::string(31, 'x')},
        {"New, 23 keys fill the row", "n" + std::string(23, 'x') + "zz", 1, "ERASE IMAGE (Y/N)" + std::string(23, 'x')},
        // An extended key echoes as its two characters, the zero (a blank) and the scan code
        // (72, H); where only the zero fits, the row is full.
        {"End, Up", "e{Up}", 11, "H" + std::string(29, ' ')},
        {"End, Up in the last two columns", "e" + std::string(29, 'x') + "{Up}", 38, "x H"},
        {"End, Up half in the last column", "e" + std::string(30, 'x') + "{Up}z", 39, "x "},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const ScenarioRun run = runImageMaker(std::string(kTenByEight) + row.keys);
        EXPECT_EQ(run.textAt(24, row.column, static_cast<int>(row.text.size())), row.text);
        // This character on row 23 would move if the question's row scrolled.
        EXPECT_EQ(run.textAt(23, 36, 1), "D") << "the screen must not scroll";
        EXPECT_EQ(run.pixel(91, 67), 3) << "the grid must not scroll";
        const auto tones = run.events("tone");
        // The one tone is the warning played when the question is asked; echoed keys play nothing.
        ASSERT_EQ(tones.size(), 1u);
        EXPECT_EQ(tones[0]["music"], "mfo1a16");
    }
}

TEST(ImageMakerTest, AnsweringNoKeepsTheImageAndRestoresTheHelpLine) {
    struct Case {
        const char* name;
        std::string keys;
        std::string echoBeforeAnswer;
    };
    const Case cases[] = {
        {"End, a, b, n", "eabn", row40("End (Y/N)ab")},
        {"End, N", "eN", row40("End (Y/N)")},
        {"New, z, n", "nzn", row40("ERASE IMAGE (Y/N)z")},
        {"End, 31 keys, n", "e" + std::string(31, 'q') + "n", "End (Y/N)" + std::string(31, 'q')},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const ScenarioRun run = runImageMaker(std::string(kTenByEight) + "3" + row.keys);
        const auto waits = run.events("wait");
        ASSERT_GE(waits.size(), 2u);
        // The last wait comes after the answer, when the keys have run out, so the one before it
        // is the wait for the answer; index 23 is row 24.
        EXPECT_EQ(waits[waits.size() - 2]["screen"][23], row.echoBeforeAnswer) << "while waiting for the answer";
        EXPECT_EQ(run.row(24), helpRow()) << "the help line replaces the whole row";
        EXPECT_EQ(run.pixel(95, 71), 3) << "the painted cell is kept";
        EXPECT_EQ(run.pixel(94, 70), 0) << "the cursor is drawn again over it";
    }
}

TEST(ImageMakerTest, NewWithYesAsksTheSizeAtTheTopAndKeepsTheColours) {
    const std::string before = std::string(kTenByEight) + "3{F1}";
    {
        // "y" clears the screen and asks the width again near the top, on row 3 this time, with
        // row 24 left blank.
        const ScenarioRun run = runImageMaker(before + "ny");
        EXPECT_EQ(run.row(1), row40(""));
        EXPECT_EQ(run.row(2), row40(""));
        EXPECT_EQ(run.row(3), row40("Specify width of image (2 to 40) ? "));
        EXPECT_EQ(run.row(24), row40(""));
        EXPECT_EQ(run.pixel(91, 67), 0) << "the screen was cleared";
    }
    {
        // Uppercase "Y" is accepted too. A 5 by 3 image follows, checked for its grid, cleared
        // cells and cursor.
        const ScenarioRun run = runImageMaker(before + "nY5\n3\n");
        const auto waits = run.events("wait");
        EXPECT_TRUE(std::any_of(waits.begin(), waits.end(), [](const nlohmann::json& wait) {
            // Index 5 is row 6, three rows below the width question.
            return wait["screen"][5] == row40("Specify height of image (2 to 30) ? ");
        })) << "the height asked on row 6";
        // 5 by 3: grid (106, 82) to (136, 100), cell (0, 0) centred on (109, 85).
        EXPECT_EQ(run.pixel(106, 82), 3);
        EXPECT_EQ(run.pixel(136, 100), 3);
        EXPECT_EQ(run.pixel(110, 86), 0) << "the old painted cell is gone";
        EXPECT_EQ(run.pixel(109, 85), 3) << "cursor at (0, 0)";
        EXPECT_EQ(run.row(24), helpRow());
        const auto palettes = run.events("palette");
        ASSERT_FALSE(palettes.empty());
        // F1 set background 1 before the question, and the new image keeps it.
        EXPECT_EQ(palettes.back()["background"], 1);
        EXPECT_EQ(palettes.back()["palette"], 0);
    }
}

TEST(ImageMakerTest, EndWithYesGoesBackToTheTitleScreenInEightyColumns) {
    // Both cases of "y" end the editor; the title screen then waits at its menu until the keys run
    // out.
    for (const char* answer : {"y", "Y"}) {
        SCOPED_TRACE(answer);
        const ScenarioRun run = runImageMaker(std::string(kTenByEight) + "e" + answer);
        ASSERT_EQ(run.row(1).size(), 80u);
        EXPECT_EQ(run.textAt(3, 28, 24), "TAMBRI UTILITIES PROGRAM");
        EXPECT_EQ(run.textAt(17, 1, 8), "CHOOSE :");
        EXPECT_EQ(run.events("wait").back()["mode"], "text80");
        EXPECT_EQ(run.outcome.reason, EndReason::KeysSpent);
    }
}

// The emulated PC's graphics screen, counting every call that can change what is shown and
// failing on a chosen one.
class ObservedGraphics final : public GraphicsScreen {
public:
    // setPixel, line, box, floodFill and drawBlock all count as Drawing. pixel and capture only
    // read, so they are neither counted nor able to fail.
    enum class Operation { EnterGraphicsMode, ApplyColours, Drawing, FilledBox, Play };

    explicit ObservedGraphics(GraphicsScreen& screen) : screen_(screen) {}

    // occurrence counts from 1 among calls of that one operation; a later call replaces the armed
    // failure.
    void failOn(Operation operation, int occurrence, int code) {
        failingOperation_ = operation;
        failingOccurrence_ = occurrence;
        failureCode_ = code;
    }
    int changes() const { return changes_; }

    void enterGraphicsMode() override {
        note(Operation::EnterGraphicsMode);
        screen_.enterGraphicsMode();
    }
    void applyColours(int background, int palette) override {
        note(Operation::ApplyColours);
        screen_.applyColours(background, palette);
    }
    void setPixel(int x, int y, int colour) override {
        note(Operation::Drawing);
        screen_.setPixel(x, y, colour);
    }
    int pixel(int x, int y) const override { return screen_.pixel(x, y); }
    void line(int x1, int y1, int x2, int y2, int colour) override {
        note(Operation::Drawing);
        screen_.line(x1, y1, x2, y2, colour);
    }
    void box(int x1, int y1, int x2, int y2, int colour) override {
        note(Operation::Drawing);
        screen_.box(x1, y1, x2, y2, colour);
    }
    void filledBox(int x1, int y1, int x2, int y2, int colour) override {
        note(Operation::FilledBox);
        screen_.filledBox(x1, y1, x2, y2, colour);
    }
    void floodFill(int x, int y, int colour, int border) override {
        note(Operation::Drawing);
        screen_.floodFill(x, y, colour, border);
    }
    void capture(int x1, int y1, int x2, int y2, std::span<std::int16_t> buffer) override {
        screen_.capture(x1, y1, x2, y2, buffer);
    }
    void drawBlock(int x, int y, std::span<const std::int16_t> buffer) override {
        note(Operation::Drawing);
        screen_.drawBlock(x, y, buffer);
    }
    void play(std::string_view music) override {
        note(Operation::Play);
        screen_.play(music);
    }

private:
    void note(Operation operation) {
        ++changes_;
        // Only calls of the armed operation advance occurrences_. The throw comes after the count
        // and before forwarding, so the failing call never reaches the wrapped screen.
        if (failingOperation_ == operation && ++occurrences_ == failingOccurrence_) throw Failure(failureCode_);
    }

    GraphicsScreen& screen_;
    int changes_ = 0;
    // Empty means no failure is armed.
    std::optional<Operation> failingOperation_;
    int failingOccurrence_ = 0;
    int occurrences_ = 0;
    int failureCode_ = 0;
};

// A program run driven directly, for what a whole-program scenario cannot reach: the
// graphics calls made, and failures injected into them.
struct ObservedMachine {
    // host is declared before pc and pc before graphics, so each is built before the member that
    // uses it; reordering the fields would hand pc an unbuilt host.
    explicit ObservedMachine(const std::filesystem::path& directory) : pc(host, directory) {}

    testing::FakeHost host;
    EmulatedPc pc;
    // The EmulatedPc is the GraphicsScreen being wrapped, so every drawing reaches its display
    // through this wrapper.
    ObservedGraphics graphics{pc};
};

// A row of the text layer without its trailing blanks.
std::string trimmedRow(const DisplayState& display, int number) {
    // For an all-blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole row
    // is erased.
    std::string text = display.text.rowCharacters(number);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

TEST(ImageMakerObservedTest, ForbiddenMoveChangesNothingOnTheScreen) {
    struct Case {
        const char* keysBefore;
        const char* forbidden;
    };
    // Each case paints colour 3 and then presses the arrow that would leave the grid from where
    // the cursor stands: Up or Left at (0, 0), Down on row 7, Right in column 9.
    const Case cases[] = {
        {"3", "{Up}"},
        {"3", "{Left}"},
        {"{PgDn}3", "{Down}"},
        {"{End}3", "{Right}"},
    };
    const TempDirectory directory;
    for (const Case& row : cases) {
        SCOPED_TRACE(std::string(row.keysBefore) + " then " + row.forbidden);
        ObservedMachine machine(directory.path());
        // ImageMaker run directly starts at its entry question, so the title screen's "1" and
        // Enter are not typed.
        machine.host.addKeys(parseKeyNotation(std::string("n10\n8\n") + row.keysBefore + row.forbidden));
        // The screen and the count of graphics calls as the forbidden key, the last one, is
        // handed out; the program then waits for another key and the run ends.
        Framebuffer before;
        int changesBefore = -1;
        machine.host.beforeKey = [&](const DisplayState& display) {
            // One key left means the forbidden one is about to be handed out.
            if (machine.host.keys.size() != 1) return;
            before = display.pixels;
            changesBefore = machine.graphics.changes();
        };

        // The run can only end by running out of keys, which throws SessionEnd.
        EXPECT_THROW(ImageMaker(machine.pc, machine.graphics).run(), SessionEnd);

        ASSERT_NE(changesBefore, -1);
        EXPECT_EQ(machine.graphics.changes(), changesBefore) << "nothing drawn, not even the cursor";
        EXPECT_TRUE(machine.pc.display().pixels.pixels() == before.pixels());
    }
}

// A press on a cell of the grid moves the cursor there, drawn as an arrow key leaves it; a
// press anywhere else changes nothing, and a press while a question waits for a key is passed
// over.
TEST(ImageMakerObservedTest, APressOnAGridCellMovesTheCursorThere) {
    const TempDirectory directory;
    ObservedMachine byKeys(directory.path());
    // The reference run: paint (0, 0) with 3, then End and PgDn leave the cursor at (39, 29).
    byKeys.host.addKeys(parseKeyNotation("n40\n30\n3{End}{PgDn}"));
    EXPECT_THROW(ImageMaker(byKeys.pc, byKeys.graphics).run(), SessionEnd);

    ObservedMachine byPointer(directory.path());
    byPointer.host.addKeys(parseKeyNotation("n40\n30\n3"));
    byPointer.host.press(PointerPress{300, 100});  // the colour legend: nothing
    // On the 40 by 30 grid cell (x, y) is centred on (4 + 6x, 4 + 6y), so (120, 90) falls in cell
    // (19, 14), centred on (118, 88).
    byPointer.host.press(PointerPress{120, 90});   // cell (19, 14)
    byPointer.host.press(PointerPress{241, 181});  // the grid's corner: cell (39, 29)
    EXPECT_THROW(ImageMaker(byPointer.pc, byPointer.graphics).run(), SessionEnd);

    EXPECT_TRUE(byPointer.pc.display().pixels.pixels() == byKeys.pc.display().pixels.pixels())
        << "the screen is not the one the arrow keys give";
    // Cell (39, 29) is centred on (238, 178), cell (19, 14) on (118, 88).
    EXPECT_EQ(byPointer.pc.pixel(238, 178), 3);
    // The cursor passed through (19, 14) but was not left there.
    EXPECT_EQ(byPointer.pc.pixel(118, 88), 0);

    ObservedMachine atAQuestion(directory.path());
    // This press comes while the New or Old question waits, and the second comes after "n", while
    // the width is asked; neither may count as an answer.
    atAQuestion.host.press(PointerPress{10, 10});
    atAQuestion.host.addKeys(parseKeyNotation("n"));
    atAQuestion.host.press(PointerPress{10, 10});
    atAQuestion.host.addKeys(parseKeyNotation("4\n3\n"));
    EXPECT_THROW(ImageMaker(atAQuestion.pc, atAQuestion.graphics).run(), SessionEnd);
    // Typed answers 4 and 3 still build the image, so its cursor appears at (0, 0).
    EXPECT_EQ(atAQuestion.pc.pixel(112, 88), 3) << "the 4 by 3 image's cursor at (0, 0)";
}

TEST(ImageMakerObservedTest, FailureShowsItsCodeAndStepThenTheTitleScreen) {
    using Operation = ObservedGraphics::Operation;
    struct Case {
        const char* name;
        Operation operation;
        int occurrence;
        const char* keys;
        int code;
        std::string referenceLine;
    };
    const Case cases[] = {
        {"entry screen's mode", Operation::EnterGraphicsMode, 1, "1\n", 71, "REFERENCE NUMBER  10080"},
        {"editing screen's mode", Operation::EnterGraphicsMode, 2, "1\nn10\n8\n", 71, "REFERENCE NUMBER  10200"},
        {"painting", Operation::FilledBox, 1, "1\nn10\n8\n{Right}5", 53, "REFERENCE NUMBER  10600"},
        {"warning tone", Operation::Play, 1, "1\nn10\n8\ne", 5, "REFERENCE NUMBER  10700"},
        {"F1's tone", Operation::Play, 1, "1\nn10\n8\n{F1}", 5, "REFERENCE NUMBER  10500"},
    };
    const TempDirectory directory;
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        ObservedMachine machine(directory.path());
        machine.graphics.failOn(row.operation, row.occurrence, row.code);
        machine.host.addKeys(parseKeyNotation(row.keys));
        // This Enter is the last key, so when beforeKey sees one key left, the failure screen is
        // showing.
        machine.host.type("\n");  // Enter at the failure screen
        std::vector<std::string> failureScreen;
        machine.host.beforeKey = [&](const DisplayState& display) {
            if (machine.host.keys.size() != 1) return;
            // Rows 1 to 13 are copied once, as the failure screen's Enter is about to be read.
            for (int number = 1; number <= 13; ++number) failureScreen.push_back(trimmedRow(display, number));
        };

        // The title screen comes back and waits at the menu, where the keys run out.
        EXPECT_THROW(runProgram(machine.pc, machine.graphics), SessionEnd);

        ASSERT_EQ(failureScreen.size(), 13u);
        for (int number = 1; number <= 9; ++number) {
            // Rows 1 to 9 are blank; the code is on row 10, the reference on row 12 and the prompt
            // on row 13.
            EXPECT_EQ(failureScreen[static_cast<std::size_t>(number - 1)], "") << "row " << number;
        }
        EXPECT_EQ(failureScreen[9], "ERROR DETECTED --- NUMBER; " + std::to_string(row.code));
        EXPECT_EQ(failureScreen[10], "");
        EXPECT_EQ(failureScreen[11], row.referenceLine);
        EXPECT_EQ(failureScreen[12], "Please press ENTER?");
        EXPECT_EQ(machine.pc.display().mode, ScreenMode::Text80);
        // After the Enter the program is back in 80 columns, with the title starting in column 28.
        EXPECT_EQ(trimmedRow(machine.pc.display(), 3), std::string(27, ' ') + "TAMBRI UTILITIES PROGRAM");
    }
}

}  // namespace
}  // namespace tambri
