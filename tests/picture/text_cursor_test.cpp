/*
 * Draws the text cursor into a black picture for each case. It checks the cursor's pixel rows in
 * the cell at row 2, column 3, and checks that nothing spills outside them.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "pc/DisplayState.h"
#include "picture/TextCursor.h"
#include "support/Pictures.h"

namespace tambri {
namespace {

using testing::filled;
using testing::pixelOf;

TEST(TextCursor, UnderlinesTheCursorCellOrFillsItsLowerHalfInInsertMode) {
    struct Case {
        const char* name;
        ScreenMode mode;
        bool visible;
        std::optional<Rgb> colour;  // of the cursor's pixel rows; none when not drawn
        CursorShape shape = CursorShape::Underline;
        int firstLine = 14;  // the cursor's top pixel row in the cell of row 2 (y 8 to 15)
    };
    const Rgb yellow{0xFF, 0xFF, 0x55};
    const Rgb lightGrey{0xAA, 0xAA, 0xAA};
    const std::vector<Case> cases = {
        {"text: the cell's foreground", ScreenMode::Text80, true, yellow},
        {"graphics: colour 3 of the palette", ScreenMode::Graphics, true, lightGrey},
        {"hidden", ScreenMode::Text80, false, std::nullopt},
        {"insert mode: the lower half", ScreenMode::Text80, true, yellow, CursorShape::HalfBlock, 12},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        DisplayState display;
        display.mode = row.mode;
        display.palette = 1;
        // Graphics mode keeps a 40-column grid, so its picture is 320 pixels wide against 640 for
        // 80 columns: 8 pixels per column either way.
        display.text.reset(row.mode == ScreenMode::Graphics ? 40 : 80, 0x07);
        // Attribute 0x1e has foreground 0xE, yellow on the PC's standard palette, which is the
        // colour the text cases expect.
        display.text.setCell(2, 3, TextCell{'A', 0x1e});
        display.cursorRow = 2;
        display.cursorColumn = 3;
        display.cursorVisible = row.visible;
        display.cursorShape = row.shape;
        RgbImage picture = filled(row.mode == ScreenMode::Graphics ? 320 : 640, 200, {});
        drawTextCursor(display, picture);

        // Row 2, column 3 covers x 16 to 23 and y 8 to 15.
        for (int x = 16; x <= 23; ++x) {
            for (int y = row.firstLine; y <= 15; ++y) {
                // A hidden cursor draws nothing, so its rows keep the black fill.
                EXPECT_EQ(pixelOf(picture, x, y), row.colour.value_or(Rgb{})) << x << "," << y;
            }
        }
        // The row just above the cursor, the columns on either side of the cell and the first row
        // of the next cell row must all stay black.
        EXPECT_EQ(pixelOf(picture, 16, row.firstLine - 1), Rgb{});
        EXPECT_EQ(pixelOf(picture, 15, 15), Rgb{});
        EXPECT_EQ(pixelOf(picture, 24, 15), Rgb{});
        EXPECT_EQ(pixelOf(picture, 16, 16), Rgb{});
    }
}

}  // namespace
}  // namespace tambri
