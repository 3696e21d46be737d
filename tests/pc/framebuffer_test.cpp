/*
 * Checks the Framebuffer's 320 by 200 screen of two-bit pixels through its public calls: single
 * pixels, lines, outlined and filled boxes, flood fill, block capture and drawing, glyph cells and
 * text-row scrolling. Most tests draw on a fresh Framebuffer and compare the set of non-zero
 * pixels that litPixels gathers with an expected set, so a stray pixel anywhere fails as surely as
 * a missing one. Off-screen and extreme coordinates, up to INT_MIN and INT_MAX, recur throughout
 * to show that drawing clips rather than wraps. Refused captures and block draws are caught as
 * Failure and must leave the buffer or screen untouched.
 */
#include "pc/Framebuffer.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/Failure.h"

namespace tambri {
namespace {

using Point = std::pair<int, int>;

// Scans every pixel row by row and collects those with a non-zero colour, so colour 0 counts as
// unlit.
std::set<Point> litPixels(const Framebuffer& screen) {
    std::set<Point> lit;
    for (int y = 0; y < Framebuffer::kHeight; ++y) {
        for (int x = 0; x < Framebuffer::kWidth; ++x) {
            if (screen.pixel(x, y) != 0) lit.insert({x, y});
        }
    }
    return lit;
}

// Runs the action and returns the code of the Failure it throws, or 0 when it returns normally;
// any other exception passes through to the test.
int expectFailureCode(const std::function<void()>& action) {
    try {
        action();
    } catch (const Failure& failure) {
        return failure.code();
    }
    return 0;
}

TEST(FramebufferTest, PixelsHoldTwoBitsAndIgnoreOffScreenCoordinates) {
    struct Case {
        const char* name;
        int colour;
        int stored;
    };
    // Only the low two bits of a colour are stored: 7 is binary 111 and keeps 3, 4 is 100 and
    // keeps 0, and -1 in two's complement ends in 11 and keeps 3.
    const Case cases[] = {
        {"plain", 2, 2},
        {"four wraps to zero", 4, 0},
        {"seven", 7, 3},
        {"minus one", -1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Framebuffer screen;
        // 319,199 is the last pixel, so the bounds run up to kWidth - 1 and kHeight - 1 inclusive.
        screen.setPixel(319, 199, c.colour);
        EXPECT_EQ(screen.pixel(319, 199), c.stored);
    }

    Framebuffer screen;
    screen.setPixel(0, 0, 3);
    // Snapshot taken to show that writes outside the screen change nothing, not even by wrapping
    // onto 0,0, which already holds 3.
    const auto before = screen.pixels();
    // Each point lies one step past an edge, plus one at the int extremes; reading such a point
    // returns 0 rather than failing.
    for (const Point& outside : {Point{-1, 0}, Point{320, 0}, Point{0, -1}, Point{0, 200}, Point{INT_MIN, INT_MAX}}) {
        screen.setPixel(outside.first, outside.second, 1);
        EXPECT_EQ(screen.pixel(outside.first, outside.second), 0);
    }
    EXPECT_EQ(screen.pixels(), before);
}

TEST(FramebufferTest, LinesLightTheNearestPixelOfEachStepIncludingBothEnds) {
    struct Case {
        const char* name;
        int x1, y1, x2, y2;
        std::set<Point> lit;
    };
    // A reversed line must light the same pixels as its forward twin, so endpoint order does not
    // shift the rounding. In "shallow", from 0,0 to 3,1, the exact y at x=1 is 1/3 and rounds to
    // 0, and at x=2 it is 2/3 and rounds to 1.
    const Case cases[] = {
        {"single point", 5, 5, 5, 5, {{5, 5}}},
        {"horizontal", 2, 3, 6, 3, {{2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}}},
        {"vertical upwards", 7, 4, 7, 1, {{7, 1}, {7, 2}, {7, 3}, {7, 4}}},
        {"diagonal", 0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {"shallow", 0, 0, 3, 1, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        {"shallow reversed", 3, 1, 0, 0, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        {"steep", 0, 0, 1, 3, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}},
        {"steep reversed", 1, 3, 0, 0, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}},
        {"falling to the right", 10, 13, 13, 10, {{10, 13}, {11, 12}, {12, 11}, {13, 10}}},
        {"clipped at the left", -2, 0, 1, 0, {{0, 0}, {1, 0}}},
        {"clipped at the bottom right", 318, 197, 322, 201, {{318, 197}, {319, 198}}},
        {"wholly off the screen", -5, -5, -100, -300, {}},
        {"beyond the right edge", 320, 0, 400, 199, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Framebuffer screen;
        screen.line(c.x1, c.y1, c.x2, c.y2, 3);
        EXPECT_EQ(litPixels(screen), c.lit);
    }
}

TEST(FramebufferTest, LinesFromFarAwayCrossTheScreenOnePixelAStep) {
    Framebuffer screen;
    // From x -10^9 to 10^9 the line climbs 199 rows, so on the screen it stands half-way.
    screen.line(-1000000000, 0, 1000000000, 199, 2);
    const std::set<Point> lit = litPixels(screen);
    // One pixel per column across all 320 columns; the exact y for x 0 to 319 lies near 99.5, so
    // each step rounds to row 99 or 100.
    EXPECT_EQ(lit.size(), 320u);
    for (const auto& [x, y] : lit) EXPECT_TRUE(y == 99 || y == 100) << x << "," << y;

    Framebuffer diagonal;
    // INT_MAX - INT_MIN does not fit in an int, yet only the on-screen part from 0,0 to 199,199
    // must appear; columns 200 to 319 would need rows past 199.
    diagonal.line(INT_MIN, INT_MIN, INT_MAX, INT_MAX, 1);
    std::set<Point> expected;
    for (int i = 0; i < 200; ++i) expected.insert({i, i});
    EXPECT_EQ(litPixels(diagonal), expected);

    Framebuffer vertical;
    // Drawn from bottom to top, the vertical line must still light all 200 rows of column 100.
    vertical.line(100, INT_MAX, 100, INT_MIN, 1);
    EXPECT_EQ(litPixels(vertical).size(), 200u);
}

TEST(FramebufferTest, BoxesDrawTheirOutlineWhicheverCornersComeFirst) {
    struct Case {
        const char* name;
        int x1, y1, x2, y2;
    };
    // All four corner orders describe the same rectangle, 5..10 by 15..20.
    const Case orders[] = {
        {"top left first", 5, 15, 10, 20},
        {"bottom right first", 10, 20, 5, 15},
        {"top right first", 10, 15, 5, 20},
        {"bottom left first", 5, 20, 10, 15},
    };
    for (const Case& c : orders) {
        SCOPED_TRACE(c.name);
        Framebuffer screen;
        screen.box(c.x1, c.y1, c.x2, c.y2, 1);
        std::set<Point> outline;
        // Corners inserted twice are held once by the set, so the outline of a 6 by 6 box has 20
        // pixels.
        for (int x = 5; x <= 10; ++x) outline.insert({{x, 15}, {x, 20}});
        for (int y = 15; y <= 20; ++y) outline.insert({{5, y}, {10, y}});
        EXPECT_EQ(litPixels(screen), outline);

        Framebuffer filled;
        filled.filledBox(c.x1, c.y1, c.x2, c.y2, 2);
        // 6 by 6 gives 36 pixels, all in colour 2; 7,17 is an inner pixel and 11,17 lies one past
        // the right edge.
        EXPECT_EQ(litPixels(filled).size(), 36u);
        EXPECT_EQ(filled.pixel(7, 17), 2);
        EXPECT_EQ(filled.pixel(11, 17), 0);
    }
}

TEST(FramebufferTest, BoxesAreClippedToTheScreen) {
    Framebuffer outline;
    // Only the right edge x=3 and the bottom edge y=3 fall on screen, from 0 to 3, seven pixels in
    // all; the left and top edges at -5 are dropped, not pulled onto the screen's border.
    outline.box(-5, -5, 3, 3, 1);
    std::set<Point> expected;
    for (int i = 0; i <= 3; ++i) expected.insert({{i, 3}, {3, i}});
    EXPECT_EQ(litPixels(outline), expected);

    Framebuffer corner;
    // Corners beyond the screen are clipped to 319,199, leaving the 2 by 2 patch that starts at
    // 318,198.
    corner.filledBox(1000, 1000, 318, 198, 3);
    EXPECT_EQ(litPixels(corner), (std::set<Point>{{318, 198}, {319, 198}, {318, 199}, {319, 199}}));

    Framebuffer whole;
    whole.filledBox(INT_MIN, INT_MIN, INT_MAX, INT_MAX, 1);
    EXPECT_EQ(litPixels(whole).size(), 320u * 200u);

    Framebuffer around;
    around.box(INT_MIN, INT_MIN, INT_MAX, INT_MAX, 1);
    // The outline of a rectangle larger than the screen runs wholly off it, so nothing is lit,
    // unlike the filled version above.
    EXPECT_TRUE(litPixels(around).empty());
}

// Fixture whose SetUp draws a colour-3 outline; inside and onOutline classify any pixel against it
// for whole-screen checks.
class FloodFillTest : public ::testing::Test {
protected:
    // The largest legend box of the editing screen.
    static constexpr int kLeft = 257, kTop = 95, kRight = 279, kBottom = 104;

    void SetUp() override { screen_.box(kLeft, kTop, kRight, kBottom, 3); }

    // Strict bounds, so the interior is 258..278 by 96..103.
    static bool inside(int x, int y) { return x > kLeft && x < kRight && y > kTop && y < kBottom; }
    static bool onOutline(int x, int y) {
        return x >= kLeft && x <= kRight && y >= kTop && y <= kBottom && !inside(x, y);
    }

    Framebuffer screen_;
};

TEST_F(FloodFillTest, FillsExactlyTheInsideOfTheBorder) {
    // Stray pixels of other colours inside are filled over; only the border colour stops it.
    screen_.setPixel(260, 98, 2);
    screen_.line(265, 96, 265, 103, 1);
    screen_.setPixel(10, 10, 2);
    // Arguments are seed x, seed y, fill colour and border colour; the fill stops only at colour-3
    // pixels.
    screen_.floodFill(258, 96, 1, 3);
    for (int y = 0; y < Framebuffer::kHeight; ++y) {
        for (int x = 0; x < Framebuffer::kWidth; ++x) {
            // The stray pixel at 10,10 lies outside the closed border and must keep colour 2.
            const int expected = inside(x, y) ? 1 : onOutline(x, y) ? 3 : (x == 10 && y == 10) ? 2 : 0;
            ASSERT_EQ(screen_.pixel(x, y), expected) << x << "," << y;
        }
    }
}

TEST_F(FloodFillTest, SeedsThatFillNothing) {
    struct Case {
        const char* name;
        int x, y;
    };
    const Case cases[] = {
        {"seed on the border", kLeft, kTop},
        {"seed left of the screen", -1, 100},
        {"seed below the screen", 100, 200},
        {"seed far away", INT_MIN, INT_MAX},
    };
    // The snapshot is taken once and every seed runs on the same screen, so each must leave it
    // exactly as SetUp drew it; a seed already in the border colour starts nothing.
    const auto before = screen_.pixels();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        screen_.floodFill(c.x, c.y, 2, 3);
        EXPECT_EQ(screen_.pixels(), before);
    }
}

TEST_F(FloodFillTest, EndsWhenTheAreaAlreadyHasTheFillColour) {
    // The interior is already 0, the fill colour, so nothing there changes.
    screen_.floodFill(258, 96, 0, 3);
    EXPECT_EQ(screen_.pixel(258, 96), 0);
    EXPECT_EQ(screen_.pixel(kLeft, kTop), 3);
    // Unbounded but for the screen's edge: everything but the border takes the colour.
    screen_.floodFill(0, 0, 2, 3);
    EXPECT_EQ(screen_.pixel(0, 0), 2);
    EXPECT_EQ(screen_.pixel(319, 199), 2);
    // The closed outline keeps the outside fill away from the interior, which stays 0.
    EXPECT_EQ(screen_.pixel(258, 96), 0);
}

TEST(FramebufferTest, FloodFillSpreadsOnlyThroughEdgesNotCorners) {
    // A diagonal border is closed for a fill that moves up, down, left and right.
    Framebuffer screen;
    // Lights x+y == 10 for x from 0 to 10, a staircase with no two pixels sharing an edge.
    screen.line(0, 10, 10, 0, 3);
    screen.floodFill(0, 0, 2, 3);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            // Only cells with x+y < 10 take the fill; the cells beyond the line stay 0 because the
            // fill never steps diagonally between line pixels.
            const int expected = x + y < 10 ? 2 : x + y == 10 && x <= 10 ? 3 : 0;
            ASSERT_EQ(screen.pixel(x, y), expected) << x << "," << y;
        }
    }
}

TEST(FramebufferTest, CaptureAndDrawRoundTripARandomBlock) {
    Framebuffer screen;
    std::mt19937 random(20240521);
    std::uniform_int_distribution<int> colour(0, 3);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) screen.setPixel(100 + x, 50 + y, colour(random));
    }
    // Word 0 of a block is its width in bits, two per pixel, and word 1 its height. A 40 by 30
    // block takes 80 bits, or 10 bytes, per row; 300 bytes make 150 words after the header, 152 in
    // all, so the 153rd word shows any write past the block.
    std::vector<std::int16_t> buffer(153, 0x1234);
    // The corners come bottom right first and still capture 100..139 by 50..79.
    screen.capture(139, 79, 100, 50, buffer);
    EXPECT_EQ(buffer[0], 80);
    EXPECT_EQ(buffer[1], 30);
    // 30 rows of 10 bytes fill words 2 to 151; word 152 lies past the block.
    EXPECT_EQ(buffer[152], 0x1234);

    Framebuffer copy;
    // The header alone tells drawBlock the size; the block is placed with its top left at 7,3.
    copy.drawBlock(7, 3, buffer);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(copy.pixel(7 + x, 3 + y), screen.pixel(100 + x, 50 + y)) << x << "," << y;
    }
    // Equal counts show that nothing outside the block was drawn.
    EXPECT_EQ(litPixels(copy).size(), litPixels(screen).size());
}

TEST(FramebufferTest, BlockFormPacksFourPixelsAByteLowHalfFirst) {
    struct Case {
        const char* name;
        std::vector<int> topRow;
        int height;
        std::vector<std::int16_t> words;  // from word 0; the rest must keep their old value
    };
    // A row's bits run on from byte to byte with no word alignment, four pixels per byte with the
    // first pixel in the top two bits, and each word's low byte filled before its high byte. In "3
    // by 1", 01 10 11 padded with 00 gives 0x6C and the high byte keeps the buffer's 0x5A; in "5
    // by 1", four 3s give 0xFF and the fifth gives 11 then six zero bits, 0xC0.
    const Case cases[] = {
        // Colours 1, 2, 3, 0 are the bit pairs 01 10 11 00: byte 108, and the second row's 0
        // in the high half.
        {"4 by 2", {1, 2, 3, 0}, 2, {8, 2, 108}},
        {"3 by 1 keeps the untouched high byte", {1, 2, 3}, 1, {6, 1, 0x5A6C}},
        {"5 by 1 zeroes bits past the edge", {3, 3, 3, 3, 3}, 1, {10, 1, static_cast<std::int16_t>(0xC0FF)}},
        {"8 by 1 uses the high byte", {0, 0, 0, 1, 0, 2, 0, 0}, 1, {16, 1, 0x2001}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int width = static_cast<int>(c.topRow.size());
        Framebuffer screen;
        for (int x = 0; x < width; ++x) screen.setPixel(20 + x, 30, c.topRow[static_cast<std::size_t>(x)]);
        // Prefilled with 0x5A5A so every word past the block shows whether capture wrote there.
        std::vector<std::int16_t> buffer(8, 0x5A5A);
        screen.capture(20, 30, 20 + width - 1, 30 + c.height - 1, buffer);
        for (std::size_t word = 0; word < buffer.size(); ++word) {
            const auto expected = static_cast<std::int16_t>(word < c.words.size() ? c.words[word] : 0x5A5A);
            EXPECT_EQ(buffer[word], expected) << "word " << word;
        }

        Framebuffer drawn;
        // drawBlock reads the expected words directly, so the format is checked in both
        // directions; the pixel just past the width must stay unlit.
        drawn.drawBlock(0, 0, c.words);
        for (int x = 0; x < width; ++x) EXPECT_EQ(drawn.pixel(x, 0), c.topRow[static_cast<std::size_t>(x)]) << x;
        EXPECT_EQ(drawn.pixel(width, 0), 0);
    }
}

TEST(FramebufferTest, CaptureRefusesRectanglesOffTheScreenAndShortBuffers) {
    struct Case {
        const char* name;
        int x1, y1, x2, y2;
        std::size_t words;
    };
    // A rectangle with any corner outside 0..319 by 0..199 is refused, as is a buffer shorter than
    // the two header words plus the packed rows: 4 by 2 needs 2 + 1 words, and 40 by 30 needs 2 +
    // 150.
    const Case cases[] = {
        {"right edge beyond", 300, 0, 320, 10, 153},
        {"above the top", 0, -1, 10, 10, 153},
        {"below the bottom", 0, 190, 10, 200, 153},
        {"left of the screen", -1, 0, 3, 1, 153},
        {"far away", INT_MIN, INT_MIN, INT_MAX, INT_MAX, 153},
        {"40 by 30 needs 152 words", 0, 0, 39, 29, 151},
        {"4 by 2 needs 3 words", 0, 0, 3, 1, 2},
        {"empty buffer", 0, 0, 0, 0, 0},
    };
    Framebuffer screen;
    screen.filledBox(0, 0, 319, 199, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::int16_t> buffer(c.words, 7);
        EXPECT_EQ(expectFailureCode([&] { screen.capture(c.x1, c.y1, c.x2, c.y2, buffer); }),
                  FailureCode::IllegalFunctionCall);
        // A refused capture writes nothing, not even the header.
        EXPECT_EQ(buffer, std::vector<std::int16_t>(c.words, 7));
    }
}

TEST(FramebufferTest, DrawRefusesBadBlocksAndDrawsNothing) {
    struct Case {
        const char* name;
        int x, y;
        std::vector<std::int16_t> buffer;
    };
    // Width is in bits and must be positive and even; 32766 bits is 16383 pixels, wider than the
    // screen. At x 317 a block 4 pixels wide would reach x 320, and at y 199 two rows would reach
    // row 200. {8,3,-1} holds three one-byte rows, needing two data words where one is given, and
    // {8,2} has no data word at all.
    const Case cases[] = {
        {"no words", 0, 0, {}},
        {"no height", 0, 0, {8}},
        {"zero width", 0, 0, {0, 2, -1}},
        {"negative width", 0, 0, {-8, 2, -1}},
        {"odd width in bits", 0, 0, {7, 2, -1}},
        {"zero height", 0, 0, {8, 0, -1}},
        {"negative height", 0, 0, {8, -32768, -1}},
        {"largest width", 0, 0, {32766, 1, -1}},
        {"past the right edge", 317, 0, {8, 2, -1}},
        {"past the bottom edge", 0, 199, {8, 2, -1}},
        {"left of the screen", -1, 0, {8, 2, -1}},
        {"huge position", INT_MAX, INT_MAX, {8, 2, -1}},
        {"stream longer than the buffer", 0, 0, {8, 3, -1}},
        {"header alone", 0, 0, {8, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Framebuffer screen;
        EXPECT_EQ(expectFailureCode([&] { screen.drawBlock(c.x, c.y, c.buffer); }), FailureCode::IllegalFunctionCall);
        // The refusal comes before any pixel is drawn.
        EXPECT_TRUE(litPixels(screen).empty());
    }
}

TEST(FramebufferTest, GlyphsFillTheirCellOfTheFortyColumnLayout) {
    // Code 219 is a full block and 32 a blank, so the cell's pixels show its position alone.
    Framebuffer screen;
    // Arguments are text row and column, both counting from 1, character code, foreground and
    // background; row 2, column 3 covers y 8..15 and x 16..23.
    screen.drawGlyph(2, 3, 219, 3, 0);
    std::set<Point> cell;
    for (int y = 8; y < 16; ++y) {
        for (int x = 16; x < 24; ++x) cell.insert({x, y});
    }
    EXPECT_EQ(litPixels(screen), cell);

    // A blank shows only background, so the same cell turns wholly to colour 2 over the earlier
    // block.
    screen.drawGlyph(2, 3, ' ', 3, 2);
    for (const auto& [x, y] : cell) EXPECT_EQ(screen.pixel(x, y), 2);

    Framebuffer corner;
    // Row 25, column 40 is the last cell, ending exactly at 319,199.
    corner.drawGlyph(25, 40, 219, 1, 0);
    EXPECT_EQ(corner.pixel(312, 192), 1);
    EXPECT_EQ(corner.pixel(319, 199), 1);

    const auto before = corner.pixels();
    // Rows run 1..25 and columns 1..40; a cell outside that range draws nothing.
    for (const Point& outside : {Point{0, 1}, Point{26, 1}, Point{1, 0}, Point{1, 41}, Point{INT_MIN, INT_MAX}}) {
        corner.drawGlyph(outside.first, outside.second, 219, 2, 2);
    }
    EXPECT_EQ(corner.pixels(), before);
}

TEST(FramebufferTest, ScrollingMovesTextRowsUpAndBlanksTheLast) {
    struct Case {
        const char* name;
        int first, last;
    };
    // Rows first to last - 1 each take the content of the row below and row last is blanked; with
    // first equal to last only that row is cleared.
    const Case cases[] = {{"whole text area", 1, 24}, {"a band", 5, 7}, {"one row", 10, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Framebuffer screen;
        // Each text row's pixels carry a colour and a mark that tell the rows apart.
        const auto colourOf = [](int row) { return row % 3 + 1; };
        for (int row = 1; row <= 25; ++row) {
            // Text row r covers y from 8(r-1) to 8r-1; the gap at x=r on its bottom pixel line
            // tells rows apart even though colours repeat every three rows.
            screen.filledBox(0, 8 * (row - 1), 319, 8 * row - 1, colourOf(row));
            screen.setPixel(row, 8 * (row - 1) + 7, 0);
        }
        screen.scrollTextRows(c.first, c.last);
        for (int row = 1; row <= 25; ++row) {
            SCOPED_TRACE("row " + std::to_string(row));
            const bool moved = row >= c.first && row < c.last;
            const int source = moved ? row + 1 : row;
            const int top = 8 * (row - 1);
            if (row == c.last) {
                for (int y = top; y < top + 8; ++y) {
                    for (int x = 0; x < Framebuffer::kWidth; ++x) ASSERT_EQ(screen.pixel(x, y), 0) << x << "," << y;
                }
                continue;
            }
            // The colour at one pixel and the position of the gap show which source row was copied
            // here; rows outside the band must keep their own content.
            EXPECT_EQ(screen.pixel(319, top), colourOf(source));
            EXPECT_EQ(screen.pixel(source, top + 7), 0);
        }
    }
}

}  // namespace
}  // namespace tambri
