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
    std::string row(int number) const { return pc.display().text.rowCharacters(number); }
    int attribute(int rowNumber, int column) const { return pc.display().text.cell(rowNumber, column).attribute; }
    int character(int rowNumber, int column) const { return pc.display().text.cell(rowNumber, column).character; }
    std::pair<int, int> cursor() const { return {pc.cursorRow(), pc.cursorColumn()}; }

    // Row r of all 25 rows full of the letter 'A' + r - 1 (79 of them, so nothing wraps).
    void fillRowsWithLetters() {
        for (int number = 1; number <= 25; ++number) {
            pc.locate(number, 1);
            pc.write(std::string(79, static_cast<char>('A' + number - 1)));
        }
    }

    FakeHost host;
    TempDirectory directory;  // the PC's files, of which these tests use none
    EmulatedPc pc{host, directory.path()};
};

TEST_F(TextConsole, PrintZonesAreFourteenColumnsApart) {
    struct Case {
        bool graphics;
        int startColumn;
        int rowAfter;  // relative to the starting row
        int columnAfter;
    };
    const Case cases[] = {
        {false, 1, 0, 15},  {false, 2, 0, 15},  {false, 14, 0, 15}, {false, 15, 0, 29}, {false, 28, 0, 29},
        {false, 57, 0, 71}, {false, 70, 0, 71}, {false, 71, 1, 1},  {false, 80, 1, 1},  {true, 1, 0, 15},
        {true, 15, 0, 29},  {true, 28, 0, 29},  {true, 29, 1, 1},   {true, 40, 1, 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE((test.graphics ? "40 columns, from column " : "80 columns, from column ") +
                     std::to_string(test.startColumn));
        if (test.graphics) {
            pc.enterGraphicsMode();
        } else {
            pc.enterTextMode();
        }
        pc.locate(5, test.startColumn);
        pc.nextPrintZone();
        EXPECT_EQ(cursor(), std::make_pair(5 + test.rowAfter, test.columnAfter));
    }
}

TEST_F(TextConsole, AFourteenCharacterItemFillsItsZone) {
    pc.write("ABCDEFGHIJKLMN");
    pc.nextPrintZone();
    pc.write("X");
    EXPECT_EQ(row(1).substr(0, 30), "ABCDEFGHIJKLMN              X ");
}

TEST_F(TextConsole, MovingToAZoneOrColumnBlanksTheCellsOnTheWay) {
    pc.write(std::string(40, 'x'));
    pc.locate(1, 3);
    pc.nextPrintZone();
    pc.tabToColumn(20);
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
        {1, 0, 0, 1},  {1, 1, 0, 1},  {1, 10, 0, 10}, {10, 10, 0, 10}, {10, 25, 0, 25},
        {10, 5, 1, 5}, {10, 1, 1, 1}, {10, 0, 1, 1},  {5, 200, 0, 80},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE("from column " + std::to_string(test.startColumn) + " to " + std::to_string(test.column));
        pc.locate(7, test.startColumn);
        pc.tabToColumn(test.column);
        EXPECT_EQ(cursor(), std::make_pair(7 + test.rowAfter, test.columnAfter));
    }
}

TEST_F(TextConsole, NumbersInPrintedForm) {
    pc.writeNumber(79);
    pc.writeNumber(-3);
    pc.writeNumber(0);
    EXPECT_EQ(row(1).substr(0, 12), " 79 -3  0   ");
}

TEST_F(TextConsole, WritingIntoTheLastColumnMovesToTheNextRow) {
    pc.locate(5, 79);
    pc.write("AB");
    EXPECT_EQ(character(5, 79), 'A');
    EXPECT_EQ(character(5, 80), 'B');
    EXPECT_EQ(cursor(), std::make_pair(6, 1));
    pc.write("C");
    EXPECT_EQ(character(6, 1), 'C');
}

TEST_F(TextConsole, LineEndOnRow24ScrollsRowsOneTo24AndLeavesRow25) {
    fillRowsWithLetters();
    pc.setColours(2, 1);
    pc.locate(24, 10);
    pc.lineEnd();
    for (int number = 1; number <= 23; ++number) {
        SCOPED_TRACE("row " + std::to_string(number));
        EXPECT_EQ(row(number), std::string(79, static_cast<char>('A' + number)) + " ");
    }
    EXPECT_EQ(row(24), std::string(80, ' '));
    EXPECT_EQ(attribute(24, 1), 0x12);  // the new row takes the current colours
    EXPECT_EQ(row(25), std::string(79, 'Y') + " ");
    EXPECT_EQ(cursor(), std::make_pair(24, 1));
}

TEST_F(TextConsole, WrapOnRow24ScrollsToo) {
    fillRowsWithLetters();
    pc.locate(24, 80);
    pc.write("!");
    EXPECT_EQ(character(23, 80), '!');
    EXPECT_EQ(character(23, 1), 'X');  // row 24 moved up with its last cell
    EXPECT_EQ(cursor(), std::make_pair(24, 1));
    EXPECT_EQ(row(25), std::string(79, 'Y') + " ");
}

TEST_F(TextConsole, Row25NeverScrolls) {
    fillRowsWithLetters();
    pc.locate(25, 1);
    pc.lineEnd();
    pc.locate(25, 80);
    pc.write("!");
    EXPECT_EQ(row(1), std::string(79, 'A') + " ");
    EXPECT_EQ(character(25, 80), '!');
    EXPECT_EQ(cursor(), std::make_pair(25, 1));
}

TEST_F(TextConsole, ScrollingInGraphicsModeMovesThePixelsToo) {
    pc.enterGraphicsMode();
    pc.locate(2, 1);
    pc.write("A");
    pc.setPixel(100, 20, 2);   // text row 3
    pc.setPixel(100, 190, 1);  // text row 24
    pc.setPixel(100, 196, 1);  // text row 25
    int glyphPixels = 0;
    for (int y = 8; y < 16; ++y) {
        for (int x = 0; x < 8; ++x) glyphPixels += pc.pixel(x, y) == 3 ? 1 : 0;
    }
    ASSERT_GT(glyphPixels, 0);

    pc.locate(24, 1);
    pc.lineEnd();

    EXPECT_EQ(character(1, 1), 'A');
    int movedGlyphPixels = 0;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) movedGlyphPixels += pc.pixel(x, y) == 3 ? 1 : 0;
    }
    EXPECT_EQ(movedGlyphPixels, glyphPixels);
    EXPECT_EQ(pc.pixel(100, 12), 2);
    EXPECT_EQ(pc.pixel(100, 20), 0);
    EXPECT_EQ(pc.pixel(100, 182), 1);
    EXPECT_EQ(pc.pixel(100, 190), 0);  // row 24 comes in blank
    EXPECT_EQ(pc.pixel(100, 196), 1);  // row 25 stays
}

TEST_F(TextConsole, ColoursApplyToLaterTextBlanksIncluded) {
    pc.setColours(14, 1);
    pc.clearScreen();
    EXPECT_EQ(attribute(1, 1), 0x1E);
    EXPECT_EQ(attribute(25, 80), 0x1E);

    pc.setColours(15, 4);
    pc.write("a b");
    pc.nextPrintZone();
    for (int column = 1; column <= 14; ++column) {
        SCOPED_TRACE("column " + std::to_string(column));
        EXPECT_EQ(attribute(1, column), 0x4F);
    }
    EXPECT_EQ(attribute(1, 15), 0x1E);  // not reached: as the clear left it

    pc.setColours(18, 9);  // out of range: the bits the adapter keeps
    pc.write("c");
    EXPECT_EQ(attribute(1, 15), 0x12);
}

TEST_F(TextConsole, ClearBlanksEveryCellAndHomesTheCursor) {
    fillRowsWithLetters();
    pc.clearScreen();
    for (int number = 1; number <= 25; ++number) EXPECT_EQ(row(number), std::string(80, ' ')) << "row " << number;
    EXPECT_EQ(cursor(), std::make_pair(1, 1));

    pc.enterGraphicsMode();
    pc.write("Z");
    pc.filledBox(0, 0, 319, 199, 2);
    pc.clearScreen();
    EXPECT_EQ(row(1), std::string(40, ' '));
    for (int y = 0; y < 200; y += 13) {
        for (int x = 0; x < 320; x += 7) ASSERT_EQ(pc.pixel(x, y), 0) << x << "," << y;
    }
}

TEST_F(TextConsole, ModesSetWidthColoursAndPalette) {
    pc.setColours(10, 2);
    pc.setCursorVisible(true);
    pc.enterGraphicsMode();
    EXPECT_EQ(pc.display().mode, ScreenMode::Graphics);
    EXPECT_EQ(pc.columns(), 40);
    EXPECT_EQ(pc.display().background, 0);
    EXPECT_EQ(pc.display().palette, 1);

    pc.applyColours(17, 2);  // masked to 1 and 0
    EXPECT_EQ(pc.display().background, 1);
    EXPECT_EQ(pc.display().palette, 0);
    pc.enterGraphicsMode();  // already in the mode: background and palette stay
    EXPECT_EQ(pc.display().background, 1);
    EXPECT_EQ(pc.display().palette, 0);
    EXPECT_EQ(host.appliedColours, (std::vector<AppliedColours>{{1, 0}}));

    pc.write(std::string(40, 'g'));
    EXPECT_EQ(cursor(), std::make_pair(2, 1));  // 40 columns wide

    pc.enterTextMode();
    EXPECT_EQ(pc.display().mode, ScreenMode::Text80);
    EXPECT_EQ(pc.columns(), 80);
    EXPECT_EQ(row(1), std::string(80, ' '));
    EXPECT_EQ(cursor(), std::make_pair(1, 1));
    EXPECT_FALSE(pc.display().cursorVisible);
    pc.write("t");
    EXPECT_EQ(attribute(1, 1), 0x07);
}

TEST_F(TextConsole, LocateKeepsAnOmittedCoordinateAndStaysOnTheScreen) {
    pc.locate(5, 9);
    pc.locate(std::nullopt, 30);
    EXPECT_EQ(cursor(), std::make_pair(5, 30));
    pc.locate(12, std::nullopt);
    EXPECT_EQ(cursor(), std::make_pair(12, 30));
    pc.locate(99, -3);
    EXPECT_EQ(cursor(), std::make_pair(25, 1));
    pc.enterGraphicsMode();
    pc.locate(0, 60);
    EXPECT_EQ(cursor(), std::make_pair(1, 40));
}

}  // namespace
}  // namespace tambri
