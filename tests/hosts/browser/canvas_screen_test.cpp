/*
 * Tests CanvasScreen, which scales an RGB picture onto a canvas-sized buffer of 32-bit pixels,
 * fills the rest with a border colour, reports which canvas rows it redrew, and maps canvas points
 * back to picture pixels. The helpers build solid pictures, paint single pixels and read the
 * canvas buffer at (x, y) in the canvas's byte order. The calls go in a set order: resize gives
 * the canvas size, show draws and returns a RowSpan of redrawn rows, and place and pictureSpotAt
 * answer only after a show at the current size.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "hosts/browser/CanvasScreen.h"

namespace tambri {
namespace {

// Alpha sits in the top byte, so on a little-endian host it is the fourth byte in memory.
constexpr std::uint32_t kOpaque = 0xFF000000;

// The canvas's bytes are red, green, blue, alpha in memory order.
std::uint32_t canvasPixel(Rgb colour) {
    // Red lands in the low byte; kBlue {0x00, 0x00, 0xAA} packs to 0xFFAA0000.
    return kOpaque | static_cast<std::uint32_t>(colour.blue) << 16 | static_cast<std::uint32_t>(colour.green) << 8 |
           colour.red;
}

// Pixels go row by row, three bytes each, so a 320 x 200 picture holds 192000 bytes.
RgbImage filled(int width, int height, Rgb colour) {
    RgbImage image;
    image.width = width;
    image.height = height;
    for (int at = 0; at < width * height; ++at)
        image.rgb.insert(image.rgb.end(), {colour.red, colour.green, colour.blue});
    return image;
}

void paint(RgbImage& image, int x, int y, Rgb colour) {
    // Byte offset of (x, y): (10, 100) in a 320-wide picture is (100 * 320 + 10) * 3 = 96030.
    // There is no bounds check, so x and y must lie inside the picture.
    const auto at = static_cast<std::size_t>((y * image.width + x) * 3);
    image.rgb[at] = colour.red;
    image.rgb[at + 1] = colour.green;
    image.rgb[at + 2] = colour.blue;
}

std::uint32_t at(const CanvasScreen& screen, int x, int y) {
    // The canvas buffer is row-major with width() words per row.
    return screen.pixels()[static_cast<std::size_t>(y * screen.width() + x)];
}

constexpr Rgb kBlue{0x00, 0x00, 0xAA};
constexpr Rgb kRed{0xAA, 0x00, 0x00};
constexpr Rgb kGreen{0x00, 0xAA, 0x00};

// Scale 4 would need 800 rows, more than the canvas's 700, so 3 is the largest whole scale that
// fits. The spare 200 columns and 100 rows are split evenly on each side.
TEST(CanvasScreenTest, PictureCentredAtTheLargestWholeScaleWithTheBorderRound) {
    CanvasScreen screen;
    screen.resize(1000, 700);
    RgbImage picture = filled(320, 200, kRed);
    paint(picture, 0, 0, kGreen);
    const RowSpan rows = screen.show(picture, kBlue);
    EXPECT_EQ(rows, (RowSpan{0, 699})) << "the first show draws everything";
    // Scale 3: 600 rows, 800 columns (4:3), centred in 1000 by 700.
    EXPECT_EQ(screen.place(), (PictureRect{100, 50, 800, 600}));
    EXPECT_EQ(at(screen, 0, 0), canvasPixel(kBlue));
    EXPECT_EQ(at(screen, 99, 349), canvasPixel(kBlue));
    EXPECT_EQ(at(screen, 999, 699), canvasPixel(kBlue));
    // A 320 x 200 pixel is 2.5 canvas pixels wide and 3 high: columns 100 and 101 are wholly
    // pixel 0, column 102 is half pixel 0 and half pixel 1.
    EXPECT_EQ(at(screen, 100, 50), canvasPixel(kGreen));
    EXPECT_EQ(at(screen, 101, 52), canvasPixel(kGreen));
    // Column 102 is half green pixel 0 and half red pixel 1, so each channel gets half of 0xAA,
    // which is 0x55.
    EXPECT_EQ(at(screen, 102, 50), canvasPixel({0x55, 0x55, 0x00}));
    // Row 53 is 50 + 3, the first canvas row of picture row 1.
    EXPECT_EQ(at(screen, 100, 53), canvasPixel(kRed));
    // The last canvas pixel inside the picture: 100 + 800 - 1 and 50 + 600 - 1.
    EXPECT_EQ(at(screen, 899, 649), canvasPixel(kRed));
}

TEST(CanvasScreenTest, OnlyTheRowsOfChangedLinesAreDrawnAgain) {
    CanvasScreen screen;
    screen.resize(1000, 700);
    RgbImage picture = filled(320, 200, kRed);
    screen.show(picture, kBlue);
    // A repeat of the same picture and border returns an empty span, so nothing is redrawn.
    EXPECT_TRUE(screen.show(picture, kBlue).empty()) << "nothing changed";

    paint(picture, 10, 100, kGreen);
    // Line 100 is canvas rows 350 to 352 (scale 3, from row 50).
    EXPECT_EQ(screen.show(picture, kBlue), (RowSpan{350, 352}));
    // Picture column 10 at 2.5 canvas pixels each starts 25 columns in from 100, and row 351 is
    // the middle of the line's three rows.
    EXPECT_EQ(at(screen, 100 + 25, 351), canvasPixel(kGreen));

    EXPECT_EQ(screen.show(picture, kGreen), (RowSpan{0, 699})) << "a new border draws everything";
    screen.resize(640, 480);
    EXPECT_EQ(screen.show(picture, kGreen), (RowSpan{0, 479})) << "so does a new size";
}

// With square pixels the width is 320 * 3 = 960 rather than 800, and (1000 - 960) / 2 = 20 columns
// are left on each side.
TEST(CanvasScreenTest, SquarePixelsMakeThePicture16To10) {
    CanvasScreen screen;
    screen.resize(1000, 700);
    screen.setShape(PixelShape::Square);
    screen.show(filled(320, 200, kRed), kBlue);
    EXPECT_EQ(screen.place(), (PictureRect{20, 50, 960, 600}));
}

// A click or a tap on the canvas is a pixel of the picture at the mode's own resolution.
TEST(CanvasScreenTest, ACanvasPixelIsThePicturePixelItShows) {
    CanvasScreen screen;
    // pictureSpotAt gives no spot until a show has placed the picture at the current canvas size.
    EXPECT_EQ(screen.pictureSpotAt(500, 350), std::nullopt) << "nothing shown yet";
    screen.resize(1000, 700);
    EXPECT_EQ(screen.pictureSpotAt(500, 350), std::nullopt) << "nothing shown at this size yet";
    // (500, 350) maps to ((500 - 100) / 2.5, (350 - 50) / 3) = (160, 100). Columns 99 and 900 and
    // rows 49 and 650 each lie one canvas pixel outside the picture.
    struct Case {
        int pictureWidth;
        int x;
        int y;
        std::optional<PicturePoint> expected;
    };
    // The picture lies at {100, 50, 800, 600}: a 320 x 200 pixel is 2.5 canvas pixels wide and
    // 3 high, a 640 x 200 one 1.25 wide.
    for (const Case& row : {Case{320, 100, 50, PicturePoint{0, 0}},
                            Case{320, 102, 52, PicturePoint{0, 0}},
                            Case{320, 103, 53, PicturePoint{1, 1}},
                            Case{320, 899, 649, PicturePoint{319, 199}},
                            Case{320, 500, 350, PicturePoint{160, 100}},
                            Case{320, 99, 50, std::nullopt},
                            Case{320, 100, 49, std::nullopt},
                            Case{320, 900, 300, std::nullopt},
                            Case{320, 500, 650, std::nullopt},
                            Case{640, 102, 50, PicturePoint{1, 0}},
                            Case{640, 899, 649, PicturePoint{639, 199}}}) {
        SCOPED_TRACE(testing::Message() << row.pictureWidth << " wide, at (" << row.x << ", " << row.y << ")");
        // Each row shows its picture anew, so the 320-wide and 640-wide pictures both sit in the
        // same 800 x 600 rectangle and differ only in pixel width.
        screen.show(filled(row.pictureWidth, 200, kRed), kBlue);
        const std::optional<PicturePoint> spot = screen.pictureSpotAt(row.x, row.y);
        // Presence is compared first, so a missing spot fails without being dereferenced.
        EXPECT_EQ(spot.has_value(), row.expected.has_value());
        if (spot && row.expected) {
            EXPECT_EQ(*spot, *row.expected) << spot->x << ", " << spot->y;
        }
    }
}

// Without a resize the canvas has no size: show returns an empty span and pixels() holds nothing.
TEST(CanvasScreenTest, NoCanvasYetDrawsNothing) {
    CanvasScreen screen;
    EXPECT_TRUE(screen.show(filled(320, 200, kRed), kBlue).empty());
    EXPECT_TRUE(screen.pixels().empty());
}

}  // namespace
}  // namespace tambri
