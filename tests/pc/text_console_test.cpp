/*
 * Tests the emulated PC's text console through its public calls: print zones, tabbing, printed
 * numbers, wrapping, scrolling, colours, clearing, mode changes and locate. The fixture builds a
 * fresh PC on a fake host and a temporary directory for each test, so every test starts in
 * 80-column text with the cursor at row 1, column 1. The helpers read cells and the cursor back
 * from the PC's display. A separate test checks that the host's pointer to the screen lasts only
 * as long as the PC that set it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "pc/EmulatedPc.h"
#include "support/FakeHost.h"
#include "support/TempDirectory.h"

namespace tambri {
namespace {

using tambri::testing::AppliedColours;
using tambri::testing::FakeHost;
using tambri::testing::TempDirectory;

// The console alone: none of these tests opens a file, so the directory is never touched.
class TextConsole : public ::testing::Test {
protected:
    // Rows and columns are counted from 1, as in the PC's own calls, so row(1) is the top line and
    // cell(25, 80) the last one.
    std::string row(int number) const { return pc_.display().text.rowCharacters(number); }
    int attribute(int rowNumber, int column) const { return pc_.display().text.cell(rowNumber, column).attribute; }
    int character(int rowNumber, int column) const { return pc_.display().text.cell(rowNumber, column).character; }
    // Returned as (row, column) so that it compares directly against std::make_pair in the
    // expectations.
    std::pair<int, int> cursor() const { return {pc_.cursorRow(), pc_.cursorColumn()}; }

    // Row r of all 25 rows full of the letter 'A' + r - 1 (79 of them, so nothing wraps).
    void fillRowsWithLetters() {
        // Row 5, for example, gets 79 'E's. Stopping at 79 leaves the cursor in column 80 instead
        // of wrapping, so filling rows 24 and 25 never scrolls anything.
        for (int number = 1; number <= 25; ++number) {
            pc_.locate(number, 1);
            pc_.write(std::string(79, static_cast<char>('A' + number - 1)));
        }
    }

    // Members are built in declaration order and destroyed in reverse, so host_ and directory_
    // exist before pc_ takes them and outlive it.
    FakeHost host_;
    TempDirectory directory_;  // the PC's files, of which these tests use none
    EmulatedPc pc_{host_, directory_.path()};
};

// A host outlives the PCs it serves (the window's, the page's): it must not keep reading the
// screen of one that has gone.
TEST(EmulatedPcLifetime, TheHostForgetsTheScreenWhenThePcGoes) {
    FakeHost host;
    const TempDirectory directory;
    {
        // While the PC exists, the host reads from the PC's own display.
        const EmulatedPc pc(host, directory.path());
        EXPECT_EQ(host.display, &pc.display());
    }
    // Leaving the scope destroys the PC, and its display pointer must then be cleared from the
    // host.
    EXPECT_EQ(host.display, nullptr);
}

// Zones start at columns 1, 15, 29, 43, 57 and 71. From column 57 the cursor goes to 71. From 71
// or later in 80 columns, or from 29 or later in 40 columns, it goes to column 1 of the next row.
TEST_F(TextConsole, PrintZonesAreFourteenColumnsApart) {
    struct Case {
        bool graphics;
        int startColumn;
        int rowAfter;  // relative to the starting row
        int columnAfter;
    };
    const Case cases[] = {
        {false, 1, 0, 15},
        {false, 2, 0, 15},
        {false, 14, 0, 15},
        {false, 15, 0, 29},
        {false, 28, 0, 29},
        {false, 57, 0, 71},
        {false, 70, 0, 71},
        {false, 71, 1, 1},
        {false, 80, 1, 1},
        {true, 1, 0, 15},
        {true, 15, 0, 29},
        {true, 28, 0, 29},
        {true, 29, 1, 1},
        {true, 40, 1, 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE((test.graphics ? "40 columns, from column " : "80 columns, from column ") +
                     std::to_string(test.startColumn));
        if (test.graphics) {
            pc_.enterGraphicsMode();
        } else {
            pc_.enterTextMode();
        }
        // Row 5 is far from row 24, so the cases that move to the next row land on row 6 without
        // scrolling.
        pc_.locate(5, test.startColumn);
        pc_.nextPrintZone();
        EXPECT_EQ(cursor(), std::make_pair(5 + test.rowAfter, test.columnAfter));
    }
}

// The 14 letters leave the cursor exactly on column 15, which already starts a zone. Even so,
// nextPrintZone moves a whole zone on to 29, so X lands at index 28 after 14 blanks.
TEST_F(TextConsole, AFourteenCharacterItemFillsItsZone) {
    pc_.write("ABCDEFGHIJKLMN");
    pc_.nextPrintZone();
    pc_.write("X");
    EXPECT_EQ(row(1).substr(0, 30), "ABCDEFGHIJKLMN              X ");
}

// nextPrintZone from column 3 blanks columns 3 to 14. tabToColumn(20) then blanks 15 to 19, which
// gives 17 blanks between "xx" and the untouched x's at 20 to 22.
TEST_F(TextConsole, MovingToAZoneOrColumnBlanksTheCellsOnTheWay) {
    pc_.write(std::string(40, 'x'));
    pc_.locate(1, 3);
    pc_.nextPrintZone();
    pc_.tabToColumn(20);
    EXPECT_EQ(row(1).substr(0, 22), "xx" + std::string(17, ' ') + "xxx");
    EXPECT_EQ(cursor(), std::make_pair(1, 20));
}

TEST_F(TextConsole, TabToColumn) {
    struct Case {
        int startColumn;
        int column;
        int rowAfter;  // relative to the starting row
        int columnAfter;
    };
    // 0 or 1 at a row's start stays; a column left of the cursor goes to the next row first;
    // a column beyond the row means its last one.
    const Case cases[] = {
        {1, 0, 0, 1},
        {1, 1, 0, 1},
        {1, 10, 0, 10},
        {10, 10, 0, 10},
        {10, 25, 0, 25},
        {10, 5, 1, 5},
        {10, 1, 1, 1},
        {10, 0, 1, 1},
        {5, 200, 0, 80},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE("from column " + std::to_string(test.startColumn) + " to " + std::to_string(test.column));
        // Row 7 keeps the cases that move to the next row (row 8) clear of the scrolling row.
        pc_.locate(7, test.startColumn);
        pc_.tabToColumn(test.column);
        EXPECT_EQ(cursor(), std::make_pair(7 + test.rowAfter, test.columnAfter));
    }
}

TEST_F(TextConsole, NumbersInPrintedForm) {
    // Every number is followed by a blank, and a non-negative number also gets a leading blank.
    // That gives " 79 ", "-3 " and " 0 " (10 characters), then two untouched blanks.
    pc_.writeNumber(79);
    pc_.writeNumber(-3);
    pc_.writeNumber(0);
    EXPECT_EQ(row(1).substr(0, 12), " 79 -3  0   ");
}

// The cursor moves to the next row as soon as column 80 is written, not when the next character
// arrives.
TEST_F(TextConsole, WritingIntoTheLastColumnMovesToTheNextRow) {
    pc_.locate(5, 79);
    pc_.write("AB");
    EXPECT_EQ(character(5, 79), 'A');
    EXPECT_EQ(character(5, 80), 'B');
    EXPECT_EQ(cursor(), std::make_pair(6, 1));
    pc_.write("C");
    EXPECT_EQ(character(6, 1), 'C');
}

// Rows 2 to 24 move up one and row 1 is lost, so row n now holds letter 'A'+n. Row 25 keeps its
// 'Y's ('A'+24). setColours(2, 1) gives attribute 0x12: background 1 in the high nibble,
// foreground 2 in the low one.
TEST_F(TextConsole, LineEndOnRow24ScrollsRowsOneTo24AndLeavesRow25) {
    fillRowsWithLetters();
    pc_.setColours(2, 1);
    pc_.locate(24, 10);
    pc_.lineEnd();
    for (int number = 1; number <= 23; ++number) {
        SCOPED_TRACE("row " + std::to_string(number));
        EXPECT_EQ(row(number), std::string(79, static_cast<char>('A' + number)) + " ");
    }
    EXPECT_EQ(row(24), std::string(80, ' '));
    EXPECT_EQ(attribute(24, 1), 0x12);  // the new row takes the current colours
    EXPECT_EQ(row(25), std::string(79, 'Y') + " ");
    EXPECT_EQ(cursor(), std::make_pair(24, 1));
}

// The '!' wraps from row 24, column 80. Row 24, with its 'X's ('A'+23) and the '!', scrolls up to
// row 23.
TEST_F(TextConsole, WrapOnRow24ScrollsToo) {
    fillRowsWithLetters();
    pc_.locate(24, 80);
    pc_.write("!");
    EXPECT_EQ(character(23, 80), '!');
    EXPECT_EQ(character(23, 1), 'X');  // row 24 moved up with its last cell
    EXPECT_EQ(cursor(), std::make_pair(24, 1));
    EXPECT_EQ(row(25), std::string(79, 'Y') + " ");
}

// On row 25, neither a line end nor a wrap scrolls: row 1 keeps its 'A's and the cursor goes back
// to column 1 of row 25.
TEST_F(TextConsole, Row25NeverScrolls) {
    fillRowsWithLetters();
    pc_.locate(25, 1);
    pc_.lineEnd();
    pc_.locate(25, 80);
    pc_.write("!");
    EXPECT_EQ(row(1), std::string(79, 'A') + " ");
    EXPECT_EQ(character(25, 80), '!');
    EXPECT_EQ(cursor(), std::make_pair(25, 1));
}

// In graphics mode a text row is 8 pixels high. Row 2 covers y 8 to 15, y 20 is in row 3, y 190 in
// row 24 and y 196 in row 25. Glyph pixels are counted by colour 3. The ASSERT makes sure the
// count is not trivially zero.
TEST_F(TextConsole, ScrollingInGraphicsModeMovesThePixelsToo) {
    pc_.enterGraphicsMode();
    pc_.locate(2, 1);
    pc_.write("A");
    pc_.setPixel(100, 20, 2);   // text row 3
    pc_.setPixel(100, 190, 1);  // text row 24
    pc_.setPixel(100, 196, 1);  // text row 25
    int glyphPixels = 0;
    for (int y = 8; y < 16; ++y) {
        for (int x = 0; x < 8; ++x) glyphPixels += pc_.pixel(x, y) == 3 ? 1 : 0;
    }
    ASSERT_GT(glyphPixels, 0);

    pc_.locate(24, 1);
    pc_.lineEnd();

    // After the scroll, each pixel in rows 2 to 24 sits 8 lower in y: the glyph moves to y 0 to 7,
    // y 20 to 12 and y 190 to 182.
    EXPECT_EQ(character(1, 1), 'A');
    int movedGlyphPixels = 0;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) movedGlyphPixels += pc_.pixel(x, y) == 3 ? 1 : 0;
    }
    EXPECT_EQ(movedGlyphPixels, glyphPixels);
    EXPECT_EQ(pc_.pixel(100, 12), 2);
    EXPECT_EQ(pc_.pixel(100, 20), 0);
    EXPECT_EQ(pc_.pixel(100, 182), 1);
    EXPECT_EQ(pc_.pixel(100, 190), 0);  // row 24 comes in blank
    EXPECT_EQ(pc_.pixel(100, 196), 1);  // row 25 stays
}

// setColours(foreground, background) forms background * 16 + foreground: (14, 1) gives 0x1E, and
// clearScreen writes it into every cell.
TEST_F(TextConsole, ColoursApplyToLaterTextBlanksIncluded) {
    pc_.setColours(14, 1);
    pc_.clearScreen();
    EXPECT_EQ(attribute(1, 1), 0x1E);
    EXPECT_EQ(attribute(25, 80), 0x1E);

    pc_.setColours(15, 4);
    pc_.write("a b");
    pc_.nextPrintZone();
    // The blanks that nextPrintZone leaves after "a b", up to column 14, take colour 0x4F as well
    // as the written letters.
    for (int column = 1; column <= 14; ++column) {
        SCOPED_TRACE("column " + std::to_string(column));
        EXPECT_EQ(attribute(1, column), 0x4F);
    }
    EXPECT_EQ(attribute(1, 15), 0x1E);  // not reached: as the clear left it

    // Foreground 18 shows as 2 and background 9 as 1, which gives 0x12.
    pc_.setColours(18, 9);  // out of range: the bits the adapter keeps
    pc_.write("c");
    EXPECT_EQ(attribute(1, 15), 0x12);
}

TEST_F(TextConsole, ClearBlanksEveryCellAndHomesTheCursor) {
    fillRowsWithLetters();
    pc_.clearScreen();
    for (int number = 1; number <= 25; ++number) EXPECT_EQ(row(number), std::string(80, ' ')) << "row " << number;
    EXPECT_EQ(cursor(), std::make_pair(1, 1));

    // In graphics mode, clearing also zeroes every pixel and the text rows are 40 wide. The loop
    // samples every 13th row and every 7th column.
    pc_.enterGraphicsMode();
    pc_.write("Z");
    pc_.filledBox(0, 0, 319, 199, 2);
    pc_.clearScreen();
    EXPECT_EQ(row(1), std::string(40, ' '));
    for (int y = 0; y < 200; y += 13) {
        for (int x = 0; x < 320; x += 7) ASSERT_EQ(pc_.pixel(x, y), 0) << x << "," << y;
    }
}

// Entering graphics mode sets 40 columns, background 0 and palette 1. Only the explicit
// applyColours call is reported to the host.
TEST_F(TextConsole, ModesSetWidthColoursAndPalette) {
    pc_.setColours(10, 2);
    pc_.setCursorVisible(true);
    pc_.enterGraphicsMode();
    EXPECT_EQ(pc_.display().mode, ScreenMode::Graphics);
    EXPECT_EQ(pc_.columns(), 40);
    EXPECT_EQ(pc_.display().background, 0);
    EXPECT_EQ(pc_.display().palette, 1);

    pc_.applyColours(17, 2);  // masked to 1 and 0
    EXPECT_EQ(pc_.display().background, 1);
    EXPECT_EQ(pc_.display().palette, 0);
    pc_.enterGraphicsMode();  // already in the mode: background and palette stay
    EXPECT_EQ(pc_.display().background, 1);
    EXPECT_EQ(pc_.display().palette, 0);
    EXPECT_EQ(host_.appliedColours, (std::vector<AppliedColours>{{1, 0}}));

    pc_.write(std::string(40, 'g'));
    EXPECT_EQ(cursor(), std::make_pair(2, 1));  // 40 columns wide

    // Text mode clears the screen, homes and hides the cursor, and writes in attribute 0x07 even
    // though setColours(10, 2) was called earlier.
    pc_.enterTextMode();
    EXPECT_EQ(pc_.display().mode, ScreenMode::Text80);
    EXPECT_EQ(pc_.columns(), 80);
    EXPECT_EQ(row(1), std::string(80, ' '));
    EXPECT_EQ(cursor(), std::make_pair(1, 1));
    EXPECT_FALSE(pc_.display().cursorVisible);
    pc_.write("t");
    EXPECT_EQ(attribute(1, 1), 0x07);
}

// A missing coordinate keeps its current value. Out-of-range values are clamped: 99 becomes 25 and
// -3 becomes 1. In 40-column mode, 0 becomes 1 and 60 becomes 40.
TEST_F(TextConsole, LocateKeepsAnOmittedCoordinateAndStaysOnTheScreen) {
    pc_.locate(5, 9);
    pc_.locate(std::nullopt, 30);
    EXPECT_EQ(cursor(), std::make_pair(5, 30));
    pc_.locate(12, std::nullopt);
    EXPECT_EQ(cursor(), std::make_pair(12, 30));
    pc_.locate(99, -3);
    EXPECT_EQ(cursor(), std::make_pair(25, 1));
    pc_.enterGraphicsMode();
    pc_.locate(0, 60);
    EXPECT_EQ(cursor(), std::make_pair(1, 40));
}

}  // namespace
}  // namespace tambri
