/*
 * Tests how the screen becomes pixels: the 16 CGA colours, how graphics pixel values map through
 * background and palette, the 8x8 font table, rendering a display state into an RGB image, and
 * writing PNG files. hex turns 0xRRGGBB numbers into Rgb values to compare against, and glyphOf
 * copies one code's eight rows out of the font table. The rendering tests check sizes, then sample
 * pixels at cell and picture edges. The PNG tests write into a temporary directory and check both
 * the file contents and that no stray files are left behind.
 */
#include "picture/Rendering.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "pc/Font8x8.h"
#include "picture/PngWriter.h"
#include "support/Pictures.h"
#include "support/ReadPng.h"
#include "support/TempDirectory.h"

namespace tambri {
namespace {

// Each shift brings one byte to the bottom and the cast keeps only those 8 bits. For example,
// 0xAA5500 becomes {0xAA, 0x55, 0x00}.
Rgb hex(std::uint32_t value) {
    return {static_cast<std::uint8_t>(value >> 16),
            static_cast<std::uint8_t>(value >> 8),
            static_cast<std::uint8_t>(value)};
}

using testing::pixelOf;

using Glyph = std::array<std::uint8_t, 8>;

// The table holds 8 bytes per code, one per pixel row, so code 65 occupies entries 520 to 527.
Glyph glyphOf(int code) {
    Glyph glyph{};
    for (std::size_t row = 0; row < 8; ++row) glyph[row] = font8x8()[static_cast<std::size_t>(code) * 8 + row];
    return glyph;
}

TEST(RenderingTest, CgaColours) {
    const std::uint32_t expected[16] = {
        0x000000,
        0x0000AA,
        0x00AA00,
        0x00AAAA,
        0xAA0000,
        0xAA00AA,
        0xAA5500,
        0xAAAAAA,
        0x555555,
        0x5555FF,
        0x55FF55,
        0x55FFFF,
        0xFF5555,
        0xFF55FF,
        0xFFFF55,
        0xFFFFFF,
    };
    for (int index = 0; index < 16; ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(cgaColour(index), hex(expected[index]));
    }
}

// Pixel 0 shows the background's CGA colour. Pixels 1 to 3 come from palette 0 (green, red, brown)
// or palette 1 (cyan, magenta, light grey). Pixel 5 keeps its low two bits, giving 1.
TEST(RenderingTest, GraphicsColoursUnderBackgroundAndPalette) {
    struct Case {
        const char* name;
        int pixel, background, palette;
        std::uint32_t shown;
    };
    const Case cases[] = {
        {"colour 0 shows the background", 0, 1, 0, 0x0000AA},
        {"bright background", 0, 14, 1, 0xFFFF55},
        {"palette 0 green", 1, 0, 0, 0x00AA00},
        {"palette 0 red", 2, 0, 0, 0xAA0000},
        {"palette 0 brown", 3, 0, 0, 0xAA5500},
        {"palette 1 cyan", 1, 0, 1, 0x00AAAA},
        {"palette 1 magenta", 2, 0, 1, 0xAA00AA},
        {"palette 1 light grey", 3, 0, 1, 0xAAAAAA},
        {"the background leaves colours 1 to 3 alone", 2, 9, 1, 0xAA00AA},
        {"pixel value taken as two bits", 5, 0, 0, 0x00AA00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(graphicsColour(c.pixel, c.background, c.palette), hex(c.shown));
    }
}

TEST(RenderingTest, FontSpotChecks) {
    // Code 219 is the full block, with all 64 pixels lit.
    EXPECT_EQ(glyphOf(219), Glyph({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(glyphOf(32), Glyph{});
    EXPECT_EQ(glyphOf(0), Glyph{});
    // The lower half block: four empty rows over four full ones.
    EXPECT_EQ(glyphOf(220), Glyph({0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_NE(glyphOf('A'), glyphOf('B'));
    EXPECT_NE(glyphOf('A'), Glyph{});

    // ► ◄ ₧ ⌐ ∞ ∩ ≡, which the console font lacks, are drawn and told apart.
    std::set<Glyph> drawn;
    for (const int code : {16, 17, 158, 169, 236, 239, 240}) {
        SCOPED_TRACE(code);
        EXPECT_NE(glyphOf(code), Glyph{});
        drawn.insert(glyphOf(code));
    }
    EXPECT_EQ(drawn.size(), 7u);
    // Each points its own way.
    EXPECT_EQ(glyphOf(16)[3], 0xFE);
    EXPECT_EQ(glyphOf(16)[0] & 0x80, 0x80);
    EXPECT_EQ(glyphOf(17)[0] & 0x80, 0);

    // Each code is a character of its own, so none may borrow another's shape (double box
    // lines drawn as single ones, triangles as arrows); only 0, 32 and 255 show as blanks.
    std::map<Glyph, int> firstCodeOf;
    // emplace fails when an identical glyph is already stored, and first then points to the
    // earlier code. The three blank codes are exempt because they must all be equal.
    for (int code = 0; code < 256; ++code) {
        const bool blank = code == 0 || code == 32 || code == 255;
        EXPECT_EQ(glyphOf(code) == Glyph{}, blank) << "code " << code;
        const auto [first, added] = firstCodeOf.emplace(glyphOf(code), code);
        if (!blank) {
            EXPECT_TRUE(added) << "code " << code << " looks like code " << first->second;
        }
    }
}

// Text renders at 8 pixels per cell: 80 columns make 640 pixels and 25 rows make 200. Cell (1,1)
// covers x 0 to 7, cell (1,2) covers x 8 to 15, and cell (1,3) keeps the reset colour. Cell
// (25,80) covers x 632 to 639 and y 192 to 199. Code 220 leaves y 192 to 195 in the background and
// fills 196 to 199. In 0x9E, the high nibble 9 is the blink bit plus background 1.
TEST(RenderingTest, TextCellsShowTheirGlyphInTheirAttributesColours) {
    DisplayState display;
    display.text.reset(80, textAttribute(7, 0));
    display.text.setCell(1, 1, {219, textAttribute(14, 1)});
    display.text.setCell(1, 2, {' ', textAttribute(14, 1)});
    // The blink bit is not a background colour: 0x9E shows yellow on blue.
    display.text.setCell(25, 80, {220, 0x9E});
    display.cursorVisible = true;

    RgbImage image;
    renderDisplay(display, image);
    ASSERT_EQ(image.width, 640);
    ASSERT_EQ(image.height, 200);
    ASSERT_EQ(image.rgb.size(), 640u * 200u * 3u);
    EXPECT_EQ(pixelOf(image, 0, 0), hex(0xFFFF55));
    EXPECT_EQ(pixelOf(image, 7, 7), hex(0xFFFF55));
    EXPECT_EQ(pixelOf(image, 8, 0), hex(0x0000AA));
    EXPECT_EQ(pixelOf(image, 15, 7), hex(0x0000AA));
    EXPECT_EQ(pixelOf(image, 16, 0), hex(0x000000));
    EXPECT_EQ(pixelOf(image, 0, 8), hex(0x000000));
    EXPECT_EQ(pixelOf(image, 639, 195), hex(0x0000AA));
    EXPECT_EQ(pixelOf(image, 639, 196), hex(0xFFFF55));
    EXPECT_EQ(borderColour(display), hex(0x000000));
}

// With background 1 and palette 1, pixel 3 shows light grey, unset pixels show blue and pixel 2
// shows magenta. In graphics mode the border takes the background colour.
TEST(RenderingTest, GraphicsPixelsShowThroughBackgroundAndPalette) {
    DisplayState display;
    display.mode = ScreenMode::Graphics;
    display.background = 1;
    display.palette = 1;
    display.pixels.setPixel(5, 7, 3);
    display.pixels.setPixel(319, 199, 2);

    RgbImage image;
    renderDisplay(display, image);
    ASSERT_EQ(image.width, 320);
    ASSERT_EQ(image.height, 200);
    ASSERT_EQ(image.rgb.size(), 320u * 200u * 3u);
    EXPECT_EQ(pixelOf(image, 5, 7), hex(0xAAAAAA));
    EXPECT_EQ(pixelOf(image, 6, 7), hex(0x0000AA));
    EXPECT_EQ(pixelOf(image, 319, 199), hex(0xAA00AA));
    EXPECT_EQ(borderColour(display), hex(0x0000AA));

    // The same image is reused for the next frame at the other size.
    display.mode = ScreenMode::Text80;
    renderDisplay(display, image);
    EXPECT_EQ(image.width, 640);
    EXPECT_EQ(image.rgb.size(), 640u * 200u * 3u);
}

class PngFileTest : public ::testing::Test {
protected:
    testing::TempDirectory directory_;
};

// Pixels are stored row by row at 3 bytes each, so pixel (2, 1) starts at (1 * 3 + 2) * 3 = 15.
// Index 2 is the blue byte of pixel (0, 0).
TEST_F(PngFileTest, WrittenImageReadsBackWithItsSizeAndPixels) {
    RgbImage image{3, 2, std::vector<std::uint8_t>(3 * 2 * 3, 0)};
    image.rgb[(1 * 3 + 2) * 3] = 0xAA;      // (2, 1) red part
    image.rgb[(1 * 3 + 2) * 3 + 1] = 0x55;  // (2, 1) green part
    image.rgb[2] = 0xFF;                    // (0, 0) blue part
    const auto path = directory_.path() / "screen.png";
    writePngFile(path, image);
    EXPECT_EQ(directory_.names(), std::vector<std::string>{"screen.png"});

    const std::optional<RgbImage> read = testing::readPng(path);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->width, 3);
    EXPECT_EQ(read->height, 2);
    EXPECT_EQ(read->rgb, image.rgb);
}

// The second, smaller write must replace the first image completely and leave only the one file.
TEST_F(PngFileTest, ReplacesAnOldFileWhole) {
    const auto path = directory_.path() / "screen.png";
    DisplayState display;
    RgbImage frame;
    renderDisplay(display, frame);
    writePngFile(path, frame);
    writePngFile(path, RgbImage{1, 1, {1, 2, 3}});
    EXPECT_EQ(directory_.names(), std::vector<std::string>{"screen.png"});

    const std::optional<RgbImage> read = testing::readPng(path);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->width, 1);
    EXPECT_EQ(read->rgb, (std::vector<std::uint8_t>{1, 2, 3}));
}

// "pixels missing" supplies 3 bytes where a 2 by 2 image needs 12. Each case must throw an error
// that names the path and must add nothing to the directory. ADD_FAILURE runs only if the write
// returns normally.
TEST_F(PngFileTest, FailuresNameTheFileAndLeaveNothingBehind) {
    struct Case {
        const char* name;
        std::filesystem::path path;
        RgbImage image;
    };
    const Case cases[] = {
        {"missing directory", directory_.path() / "missing" / "screen.png", RgbImage{1, 1, {0, 0, 0}}},
        {"pixels missing", directory_.path() / "short.png", RgbImage{2, 2, {0, 0, 0}}},
        {"no size", directory_.path() / "empty.png", RgbImage{}},
        {"a directory in the way", directory_.path() / "taken", RgbImage{1, 1, {0, 0, 0}}},
    };
    // Made before the loop so that the last case's target path is already a directory.
    std::filesystem::create_directory(directory_.path() / "taken");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            writePngFile(c.path, c.image);
            ADD_FAILURE() << "written";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.path.string()), std::string::npos) << error.what();
        }
        EXPECT_EQ(directory_.names(), std::vector<std::string>{"taken"});
    }
}

}  // namespace
}  // namespace tambri
