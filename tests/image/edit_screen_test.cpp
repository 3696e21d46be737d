/*
 * Drives EditScreen against an emulated PC and checks the pixels and text cells it leaves. It
 * covers grid lines, legend boxes, the frame, painted cells in the grid and at actual size, the
 * cursor plus, the redraw from the cell table and the message line on row 24. The fixture hands
 * one ImageModel and one CurrentStep, with the PC twice, to the EditScreen. A test therefore sets
 * the model's size and cells first and then calls the screen's drawing methods, which read that
 * model. Pixel checks go through pc_.pixel, text checks through the display's row characters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "image/EditScreen.h"
#include "pc/EmulatedPc.h"
#include "support/FakeHost.h"
#include "support/ScreenRows.h"
#include "support/TempDirectory.h"

namespace tambri {
namespace {

// One expected pixel: a label printed on failure, its screen coordinates and the colour, 0 to 3,
// it must hold.
struct PixelCheck {
    const char* what;
    int x;
    int y;
    int colour;
};

class EditScreenTest : public ::testing::Test {
protected:
    // The characters of a text cell range, code page 437 as written.
    std::string textAt(int row, int column, int length) const {
        // Rows and columns count from 1 as the screen places them, so column 1 is index 0 of the
        // row string. A length running past the row end is cut short by substr.
        return pc_.display().text.rowCharacters(row).substr(static_cast<std::size_t>(column - 1),
                                                            static_cast<std::size_t>(length));
    }

    // Checks every listed pixel and names each failure by its label and coordinates, so one wrong
    // pixel does not hide the others.
    void expectPixels(std::initializer_list<PixelCheck> checks) const {
        for (const PixelCheck& check : checks) {
            EXPECT_EQ(pc_.pixel(check.x, check.y), check.colour)
                << check.what << " at (" << check.x << ", " << check.y << ")";
        }
    }

    // Every pixel of a rectangle, corners included, in one colour.
    void expectFilled(const PixelRectangle& area, int colour) const {
        // Bounds are inclusive on all four sides, so a rectangle from 122 to 126 checks five
        // pixels across.
        for (int y = area.top; y <= area.bottom; ++y) {
            for (int x = area.left; x <= area.right; ++x) {
                EXPECT_EQ(pc_.pixel(x, y), colour) << "(" << x << ", " << y << ")";
            }
        }
    }

    testing::FakeHost host_;
    testing::TempDirectory directory_;  // the PC's files, of which these tests use none
    // Declared after host_ and directory_, so both exist when the PC is built, since members are
    // constructed in declaration order.
    EmulatedPc pc_{host_, directory_.path()};
    ImageModel model_;
    CurrentStep currentStep_;
    // Built last because it holds the PC, the model and the current step; the PC is passed for two
    // of its parameters.
    EditScreen screen_{pc_, pc_, model_, currentStep_, testing::kHelpLine};
};

TEST_F(EditScreenTest, GridLinesSpanTheImageAndNothingBeside) {
    struct Case {
        int width;
        int height;
        PixelCheck pixel;
    };
    // Each row sets a new size and redraws, so the rows do not depend on one another. For 2 by 2
    // the grid runs from (115, 85) to (127, 97) with lines every 6 pixels, so the middle crossing
    // is (121, 91). For 40 by 30 it runs from (1, 1) to (1 + 40 × 6, 1 + 30 × 6) = (241, 181).
    const Case cases[] = {
        {2, 2, {"top-left corner", 115, 85, 3}},       {2, 2, {"middle crossing", 121, 91, 3}},
        {2, 2, {"bottom-right corner", 127, 97, 3}},   {2, 2, {"bottom-left corner", 115, 97, 3}},
        {2, 2, {"inside cell 0,0", 116, 86, 0}},       {2, 2, {"inside cell 0,0 near the line", 120, 90, 0}},
        {2, 2, {"left of the grid", 114, 85, 0}},      {2, 2, {"above the grid", 115, 84, 0}},
        {2, 2, {"right of the grid", 128, 97, 0}},     {2, 2, {"below the grid", 127, 98, 0}},
        {40, 30, {"top-left corner", 1, 1, 3}},        {40, 30, {"top-right corner", 241, 1, 3}},
        {40, 30, {"bottom-left corner", 1, 181, 3}},   {40, 30, {"bottom-right corner", 241, 181, 3}},
        {40, 30, {"second vertical line", 7, 100, 3}}, {40, 30, {"screen corner", 0, 0, 0}},
        {40, 30, {"inside cell 0,0", 2, 2, 0}},        {40, 30, {"right of the grid", 242, 181, 0}},
        {40, 30, {"below the grid", 241, 182, 0}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(std::to_string(row.width) + "x" + std::to_string(row.height) + " " + row.pixel.what);
        model_.setSize(row.width, row.height);
        screen_.drawEditingScreen();
        EXPECT_EQ(pc_.pixel(row.pixel.x, row.pixel.y), row.pixel.colour);
    }
}

TEST_F(EditScreenTest, LegendsFrameAndColoursAreDrawn) {
    model_.setSize(10, 8);
    // Three presses of nextBackground and one togglePalette lead to the colours {3, 1} that the
    // host must have applied last.
    for (int press = 0; press < 3; ++press) model_.nextBackground();
    model_.togglePalette();
    screen_.drawEditingScreen();

    EXPECT_EQ(pc_.display().mode, ScreenMode::Graphics);
    // ASSERT rather than EXPECT, since back() on an empty vector would be undefined.
    ASSERT_FALSE(host_.appliedColours.empty());
    EXPECT_EQ(host_.appliedColours.back(), (testing::AppliedColours{3, 1}));

    // The legend boxes run from x 257 to 279 with tops 16 pixels apart at 79, 95, 111 and 127. Box
    // 0 keeps an empty inside, while boxes 1 to 3 are filled with their own colour. Box 1's bottom
    // edge lies at 104, one row lower than the 8-below-the-top of the others. The frame around the
    // actual-size view runs from (259, 1) to (302, 34).
    expectPixels({
        {"box 0 corner", 257, 79, 3},
        {"box 0 corner", 279, 87, 3},
        {"box 0 inside stays 0", 258, 80, 0},
        {"box 0 inside stays 0", 278, 86, 0},
        {"below box 0", 268, 88, 0},
        {"box 1 top", 268, 95, 3},
        {"box 1 bottom edge one pixel lower", 268, 104, 3},
        {"box 1 corner", 279, 104, 3},
        {"box 1 filled", 258, 96, 1},
        {"box 1 filled down to y 103", 278, 103, 1},
        {"below box 1", 268, 105, 0},
        {"box 2 corner", 257, 111, 3},
        {"box 2 filled", 258, 112, 2},
        {"box 2 filled", 278, 118, 2},
        {"box 2 bottom edge", 268, 119, 3},
        {"below box 2", 268, 120, 0},
        {"box 3 filled", 258, 128, 3},
        {"box 3 filled", 278, 134, 3},
        {"box 3 bottom edge", 268, 135, 3},
        {"left of box 3", 256, 131, 0},
        {"right of box 3", 280, 131, 0},
        {"frame corner", 259, 1, 3},
        {"frame corner", 302, 1, 3},
        {"frame corner", 259, 34, 3},
        {"frame corner", 302, 34, 3},
        {"frame top", 280, 1, 3},
        {"frame left", 259, 17, 3},
        {"frame inside", 280, 17, 0},
        {"outside the frame", 303, 17, 0},
        {"outside the frame", 258, 17, 0},
    });

    struct TextCase {
        int row;
        int column;
        std::string text;
    };
    // Each string is compared over its own length only, starting at the given row and column, both
    // counted from 1.
    const TextCase texts[] = {
        {11, 39, "0"},
        {13, 39, "1"},
        {15, 39, "2"},
        {17, 39, "3"},
        {6, 33, "Actual"},
        {7, 33, "Size"},
        {19, 36, "U"},
        {20, 36, "\x18"},
        {21, 34, "L\x1b \x1aR"},
        {22, 36, "\x19"},
        {23, 36, "D"},
    };
    for (const TextCase& text : texts) {
        SCOPED_TRACE("row " + std::to_string(text.row) + " column " + std::to_string(text.column));
        EXPECT_EQ(textAt(text.row, text.column, static_cast<int>(text.text.size())), text.text);
    }
    // drawEditingScreen leaves row 24, the message line, blank over all 40 columns.
    EXPECT_EQ(textAt(24, 1, 40), std::string(40, ' '));
}

TEST_F(EditScreenTest, PaintingShowsInTheGridAndAtActualSize) {
    struct Case {
        int x;
        int y;
        int value;
        int shownColour;
        PixelPoint actualPixel;  // from the 2 by 2 origin (280, 17)
    };
    // value is what the cell is set to; shownColour is the colour expected on screen. For example,
    // 4 shows as 0.
    const Case cases[] = {
        {1, 0, 2, 2, {281, 17}},
        {0, 1, 1, 1, {280, 18}},
        {1, 1, 3, 3, {281, 18}},
        {0, 0, 7, 3, {280, 17}},  // two bits a pixel: 7 shows as 3
        {1, 0, 4, 0, {281, 17}},
    };
    model_.setSize(2, 2);
    for (const Case& row : cases) {
        SCOPED_TRACE("cell " + std::to_string(row.x) + "," + std::to_string(row.y) + " value " +
                     std::to_string(row.value));
        screen_.drawEditingScreen();
        // Both places start in a colour the case does not expect, so that every paint shows.
        const int otherColour = (row.shownColour + 1) % 4;
        const PixelRectangle inside = model_.cellInside(row.x, row.y);
        // Both the grid inside and the actual-size pixel start in the other colour, so paintCell
        // must overwrite both for the checks below to pass.
        pc_.filledBox(inside.left, inside.top, inside.right, inside.bottom, otherColour);
        pc_.setPixel(row.actualPixel.x, row.actualPixel.y, otherColour);
        screen_.paintCell(row.x, row.y, row.value);
        expectFilled(inside, row.shownColour);
        EXPECT_EQ(pc_.pixel(row.actualPixel.x, row.actualPixel.y), row.shownColour);
        // Three pixels from the cell centre lie on the grid lines around the 5 by 5 inside, which
        // paintCell must leave in colour 3.
        const PixelPoint centre = model_.cellCentre(row.x, row.y);
        expectPixels({{"grid line left", centre.x - 3, centre.y, 3},
                      {"grid line right", centre.x + 3, centre.y, 3},
                      {"grid line above", centre.x, centre.y - 3, 3},
                      {"grid line below", centre.x, centre.y + 3, 3}});
    }
}

TEST_F(EditScreenTest, CursorPlusContrastsWithItsCellAndErasingRestoresIt) {
    struct Case {
        int value;
        int cellColour;
        int plusColour;
    };
    // The plus takes colour 0 over a cell shown as 3 and colour 3 over any other. Value 7 shows as
    // 3, so its plus is 0.
    const Case cases[] = {{3, 3, 0}, {0, 0, 3}, {1, 1, 3}, {2, 2, 3}, {7, 3, 0}};
    model_.setSize(2, 2);
    // The cursor stays on cell (1, 1) for every row. Each round redraws the screen and repaints
    // that cell before drawing the plus.
    model_.setCursor(CellPosition{1, 1});
    for (const Case& row : cases) {
        SCOPED_TRACE("cell value " + std::to_string(row.value));
        screen_.drawEditingScreen();
        screen_.paintCell(1, 1, row.value);

        screen_.drawCursor();
        // Cell (1, 1) of the 2 by 2 grid: centre (124, 94), inside (122, 92) to (126, 96).
        expectPixels({{"centre", 124, 94, row.plusColour},
                      {"left arm", 123, 94, row.plusColour},
                      {"right arm", 125, 94, row.plusColour},
                      {"upper arm", 124, 93, row.plusColour},
                      {"lower arm", 124, 95, row.plusColour},
                      {"diagonal, not the plus", 125, 95, row.cellColour},
                      {"two left, not the plus", 122, 94, row.cellColour}});

        screen_.eraseCursor();
        // eraseCursor must give the whole 5 by 5 inside back its cell colour, not only the five
        // pixels of the plus.
        expectFilled(PixelRectangle{122, 92, 126, 96}, row.cellColour);
    }
}

TEST_F(EditScreenTest, RedrawFromTablePaintsEveryCellOnAFreshScreen) {
    model_.setSize(40, 30);
    model_.setCell(0, 0, 1);
    model_.setCell(39, 29, 2);
    // Value 9 shows as 1, the colour the redraw below is expected to give cell (20, 15).
    model_.setCell(20, 15, 9);
    screen_.drawEditingScreen();
    pc_.filledBox(148, 148, 150, 150, 2);  // left over in cell (24, 24), whose table value is 0

    // redrawFromTable shows its wait message on row 24 and repaints each cell from the model. The
    // stray colour 2 in cell (24, 24), inside 146 to 150, must therefore go back to 0.
    screen_.redrawFromTable();

    EXPECT_EQ(textAt(24, 1, 16), "Just a moment...");
    // The 40 by 30 grid has its lines at 1, 7, 13, ...; its actual-size origin is (261, 3).
    expectFilled(PixelRectangle{2, 2, 6, 6}, 1);
    expectFilled(PixelRectangle{236, 176, 240, 180}, 2);
    // Cell (20, 15) has lines at x 121 and y 91, so its inside is 122 to 126 by 92 to 96.
    expectFilled(PixelRectangle{122, 92, 126, 96}, 1);
    expectFilled(PixelRectangle{146, 146, 150, 150}, 0);
    // Cell (x, y) shows at actual size as pixel (261 + x, 3 + y), so (39, 29) maps to (300, 32)
    // and (20, 15) to (281, 18).
    expectPixels({{"actual size of 0,0", 261, 3, 1},
                  {"actual size of 39,29", 300, 32, 2},
                  {"actual size of 20,15", 281, 18, 1},
                  {"actual size of an empty cell", 262, 3, 0},
                  {"grid line", 241, 181, 3}});
}

// Row 24's last column is cleared too, where an echo may have reached, and nothing scrolls.
TEST_F(EditScreenTest, MessageLineCoversAllFortyColumnsAndNeverScrolls) {
    model_.setSize(10, 8);
    screen_.redrawFromTable();
    pc_.locate(24, 40);
    // Puts a Z in row 24's last column, which showHelpLine must overwrite without scrolling the
    // row.
    pc_.writeWithinRow("Z");

    screen_.showHelpLine();
    EXPECT_EQ(textAt(24, 1, 40), testing::helpRow());
    // After each message-line call the text cursor must be back at row 24, column 1.
    EXPECT_EQ(pc_.cursorRow(), 24);
    EXPECT_EQ(pc_.cursorColumn(), 1);
    EXPECT_EQ(textAt(23, 36, 1), "D") << "row 23 must not have scrolled away";
    // (257, 79) is legend box 0's corner, so colour 3 there shows no graphics row moved.
    EXPECT_EQ(pc_.pixel(257, 79), 3) << "the pixels must not have scrolled";

    screen_.clearMessageLine();
    EXPECT_EQ(textAt(24, 1, 40), std::string(40, ' '));
    EXPECT_EQ(pc_.cursorRow(), 24);
    EXPECT_EQ(pc_.cursorColumn(), 1);
    EXPECT_EQ(textAt(23, 36, 1), "D");
}

}  // namespace
}  // namespace tambri
