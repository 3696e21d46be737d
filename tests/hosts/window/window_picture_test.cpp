#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/ReadPng.h"
#include "hosts/window/PictureLayout.h"
#include "hosts/window/Screenshot.h"
#include "hosts/window/TextCursor.h"
#include "picture/SharpScaler.h"
#include "support/Scenario.h"

namespace tambri {
namespace {

Rgb pixelOf(const RgbImage& image, int x, int y) {
    const std::size_t at = static_cast<std::size_t>((y * image.width + x) * 3);
    return {image.rgb[at], image.rgb[at + 1], image.rgb[at + 2]};
}

RgbImage filled(int width, int height, Rgb colour) {
    RgbImage image;
    image.width = width;
    image.height = height;
    for (int index = 0; index < width * height; ++index) {
        image.rgb.insert(image.rgb.end(), {colour.red, colour.green, colour.blue});
    }
    return image;
}

void put(RgbImage& image, int x, int y, Rgb colour) {
    const std::size_t at = static_cast<std::size_t>((y * image.width + x) * 3);
    image.rgb[at] = colour.red;
    image.rgb[at + 1] = colour.green;
    image.rgb[at + 2] = colour.blue;
}

// A pattern in which every pixel differs from its four neighbours.
RgbImage patterned(int width, int height) {
    RgbImage image = filled(width, height, {});
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Rgb colour{static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 11),
                             static_cast<std::uint8_t>(x + y)};
            put(image, x, y, colour);
        }
    }
    return image;
}

const Rgb kRed{0xAA, 0x00, 0x00};
const Rgb kBlue{0x00, 0x00, 0xAA};

TEST(WindowLayout, PictureAtTheLargestWholeScaleThatFits) {
    struct Case {
        const char* name;
        int width;
        int height;
        PixelShape shape;
        PictureRect picture;
    };
    const std::vector<Case> cases = {
        // 4:3 at 4 rows a line: 800 high, 1066.7 wide.
        {"opening window at scale 4", 1131, 864, PixelShape::Monitor, {32, 32, 1067, 800}},
        {"1080p fullscreen: 5 rows a line", 1920, 1080, PixelShape::Monitor, {293, 40, 1333, 1000}},
        {"1600x1200: 5 by 6 for each 320x200 pixel", 1600, 1200, PixelShape::Monitor, {0, 0, 1600, 1200}},
        {"a row short of 3 rows a line", 900, 599, PixelShape::Monitor, {183, 99, 533, 400}},
        {"narrow and tall: the width decides", 700, 1000, PixelShape::Monitor, {83, 300, 533, 400}},
        {"square pixels: 16:10", 1920, 1080, PixelShape::Square, {160, 40, 1600, 1000}},
        {"square pixels at 2 rows a line", 700, 500, PixelShape::Square, {30, 50, 640, 400}},
        {"smaller than one row a line: shape kept", 200, 100, PixelShape::Monitor, {33, 0, 133, 100}},
        {"nothing to show in", 0, 0, PixelShape::Monitor, {0, 0, 0, 0}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(pictureRect(row.width, row.height, row.shape), row.picture);
    }
}

TEST(WindowLayout, OpeningWindowShrinksToFitTheScreen) {
    EXPECT_EQ(pictureSize(3, PixelShape::Monitor), (PictureSize{800, 600}));
    EXPECT_EQ(pictureSize(2, PixelShape::Square), (PictureSize{640, 400}));
    // Eight lines of border all round: 32 rows at scale 4.
    EXPECT_EQ(windowSizeFor(4, PixelShape::Monitor), (PictureSize{1131, 864}));
    EXPECT_EQ(scaleFitting(4, 1920, 1050, PixelShape::Monitor), 4);
    EXPECT_EQ(scaleFitting(4, 1366, 740, PixelShape::Monitor), 3);
    EXPECT_EQ(scaleFitting(4, 1366, 740, PixelShape::Square), 3);
    EXPECT_EQ(scaleFitting(4, 1000, 740, PixelShape::Square), 2);  // 3 needs 1008 by 648
    EXPECT_EQ(scaleFitting(4, 300, 200, PixelShape::Monitor), 1);
}

TEST(SharpScaling, EachPixelCoversItsShareOfTheOutput) {
    struct Case {
        const char* name;
        std::vector<Rgb> source;  // one line
        int outputWidth;
        std::vector<Rgb> row;
    };
    // Shares of red 0xAA and blue 0xAA, rounded: a half is 0x55, a quarter 42.5 and three
    // quarters 127.5.
    const Rgb half{0x55, 0x00, 0x55};
    const Rgb quarterRed{0x2B, 0x00, 0x80};
    const Rgb threeQuartersRed{0x80, 0x00, 0x2B};
    const std::vector<Case> cases = {
        {"whole multiple", {kRed, kBlue}, 4, {kRed, kRed, kBlue, kBlue}},
        {"2.5 times: the middle column shared", {kRed, kBlue}, 5, {kRed, kRed, half, kBlue, kBlue}},
        // Output column 1 covers source [0.8, 1.6): a quarter of it red; column 2 [1.6, 2.4).
        {"1.25 times, as 640 columns on 800", {kRed, kBlue, kRed, kBlue}, 5,
         {kRed, quarterRed, half, threeQuartersRed, kBlue}},
        {"smaller: the pixel under each centre", {kRed, kBlue, kRed, kBlue}, 2, {kBlue, kBlue}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        RgbImage source = filled(static_cast<int>(row.source.size()), 1, {});
        for (std::size_t x = 0; x < row.source.size(); ++x) put(source, static_cast<int>(x), 0, row.source[x]);
        const RgbImage scaled = scaledSharp(source, row.outputWidth, 1);
        std::vector<Rgb> got;
        for (int x = 0; x < scaled.width; ++x) got.push_back(pixelOf(scaled, x, 0));
        EXPECT_EQ(got, row.row);
    }
}

TEST(SharpScaling, MonitorScreenshotSizes) {
    // 320x200 to 1600x1200: every pixel exactly 5 wide and 6 high, no colour mixed.
    const RgbImage graphics = patterned(320, 200);
    const RgbImage large = scaledSharp(graphics, kMonitorShotWidth, kMonitorShotHeight);
    ASSERT_EQ(large.width, 1600);
    ASSERT_EQ(large.height, 1200);
    int wrong = 0;
    for (int y = 0; y < 1200; ++y) {
        for (int x = 0; x < 1600; ++x) wrong += pixelOf(large, x, y) != pixelOf(graphics, x / 5, y / 6);
    }
    EXPECT_EQ(wrong, 0);

    // 640x200 text to 1600x1200: each pair of pixels is two columns of the first, one shared
    // half and half, two of the second; each line six rows.
    RgbImage text = filled(640, 200, kRed);
    for (int x = 1; x < 640; x += 2) put(text, x, 7, kBlue);
    const RgbImage textLarge = scaledSharp(text, kMonitorShotWidth, kMonitorShotHeight);
    const std::vector<Rgb> pair = {kRed, kRed, {0x55, 0x00, 0x55}, kBlue, kBlue};
    for (int y = 42; y < 48; ++y) {
        for (int x = 0; x < 1600; ++x) {
            ASSERT_EQ(pixelOf(textLarge, x, y), pair[static_cast<std::size_t>(x % 5)]) << x << "," << y;
        }
    }
    EXPECT_EQ(pixelOf(textLarge, 2, 41), kRed);
    EXPECT_EQ(pixelOf(textLarge, 2, 48), kRed);
}

TEST(SharpScaling, RedrawingLinesWritesOnlyTheRowsTheyCover) {
    struct Case {
        const char* name;
        int sourceHeight;
        int outputHeight;
        int firstLine;
        int lastLine;
        RowSpan rows;
    };
    const std::vector<Case> cases = {
        {"three rows a line", 4, 12, 2, 2, {6, 8}},
        {"two lines", 4, 12, 1, 2, {3, 8}},
        {"2.5 rows a line: the shared rows too", 2, 5, 1, 1, {2, 4}},
        {"lines past the end are ignored", 4, 12, 3, 9, {9, 11}},
        {"no line", 4, 12, 3, 2, {0, -1}},
    };
    constexpr std::uint32_t kUntouched = 0xDEADBEEF;
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const RgbImage source = patterned(3, row.sourceHeight);
        const int pitch = 5;  // wider than the picture: the gap must be left alone
        std::vector<std::uint32_t> out(static_cast<std::size_t>(pitch * row.outputHeight), kUntouched);
        SharpScaler scaler;
        const RowSpan drawn = scaler.draw(source, row.firstLine, row.lastLine, 3, row.outputHeight, out, pitch);
        EXPECT_EQ(drawn, row.rows);
        for (int y = 0; y < row.outputHeight; ++y) {
            const bool inside = y >= row.rows.first && y <= row.rows.last;
            for (int x = 0; x < pitch; ++x) {
                const bool written = out[static_cast<std::size_t>(y * pitch + x)] != kUntouched;
                EXPECT_EQ(written, inside && x < 3) << x << "," << y;
            }
        }
    }
}

TEST(SharpScaling, PixelsAreRedGreenBlueFromTheTopByte) {
    const RgbImage source = filled(1, 1, {0x12, 0x34, 0x56});
    std::vector<std::uint32_t> out(1);
    SharpScaler scaler;
    scaler.draw(source, 0, 0, 1, 1, out, 1);
    EXPECT_EQ(out[0], 0x123456U);
}

TEST(WindowCursor, UnderlinesTheCursorCell) {
    struct Case {
        const char* name;
        ScreenMode mode;
        bool visible;
        std::optional<Rgb> colour;  // of the cell's two lowest pixel rows; none when not drawn
    };
    const Rgb yellow{0xFF, 0xFF, 0x55};
    const Rgb lightGrey{0xAA, 0xAA, 0xAA};
    const std::vector<Case> cases = {
        {"text: the cell's foreground", ScreenMode::Text80, true, yellow},
        {"graphics: colour 3 of the palette", ScreenMode::Graphics, true, lightGrey},
        {"hidden", ScreenMode::Text80, false, std::nullopt},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        DisplayState display;
        display.mode = row.mode;
        display.palette = 1;
        display.text.reset(row.mode == ScreenMode::Graphics ? 40 : 80, 0x07);
        display.text.setCell(2, 3, TextCell{'A', 0x1e});
        display.cursorRow = 2;
        display.cursorColumn = 3;
        display.cursorVisible = row.visible;
        RgbImage picture = filled(row.mode == ScreenMode::Graphics ? 320 : 640, 200, {});
        drawTextCursor(display, picture);

        // Row 2, column 3 covers x 16 to 23 and y 8 to 15.
        for (int x = 16; x <= 23; ++x) {
            for (int y = 14; y <= 15; ++y) {
                EXPECT_EQ(pixelOf(picture, x, y), row.colour.value_or(Rgb{})) << x << "," << y;
            }
        }
        EXPECT_EQ(pixelOf(picture, 16, 13), Rgb{});
        EXPECT_EQ(pixelOf(picture, 15, 15), Rgb{});
        EXPECT_EQ(pixelOf(picture, 24, 15), Rgb{});
        EXPECT_EQ(pixelOf(picture, 16, 16), Rgb{});
    }
}

using testing::readPng;

TEST(WindowScreenshot, TwoSizesUnderNamesNeverTakenBefore) {
    testing::TempDirectory directory;
    RgbImage screen = filled(320, 200, kBlue);
    put(screen, 319, 199, kRed);

    const ScreenshotFiles first = saveScreenshot(screen, directory.path());
    EXPECT_EQ(first.native, directory.path() / "tambri-0001.png");
    EXPECT_EQ(first.monitor, directory.path() / "tambri-0001-1600x1200.png");
    const std::optional<RgbImage> native = readPng(first.native);
    ASSERT_TRUE(native);
    EXPECT_EQ(native->width, 320);
    EXPECT_EQ(native->height, 200);
    EXPECT_EQ(native->rgb, screen.rgb);
    const std::optional<RgbImage> monitor = readPng(first.monitor);
    ASSERT_TRUE(monitor);
    EXPECT_EQ(monitor->width, 1600);
    EXPECT_EQ(monitor->height, 1200);
    EXPECT_EQ(pixelOf(*monitor, 1594, 1193), kBlue);
    EXPECT_EQ(pixelOf(*monitor, 1595, 1194), kRed);

    // Half of the next pair is someone else's: that number is skipped and their file kept.
    directory.write("tambri-0002-1600x1200.png", "theirs");
    const ScreenshotFiles second = saveScreenshot(screen, directory.path());
    EXPECT_EQ(second.native.filename(), "tambri-0003.png");
    EXPECT_EQ(directory.read("tambri-0002-1600x1200.png"), "theirs");
    EXPECT_EQ(directory.names(), (std::vector<std::string>{"tambri-0001-1600x1200.png", "tambri-0001.png",
                                                           "tambri-0002-1600x1200.png", "tambri-0003-1600x1200.png",
                                                           "tambri-0003.png"}));
}

TEST(WindowScreenshot, NothingLeftBehindWhenItCannotBeWritten) {
    testing::TempDirectory directory;
    EXPECT_THROW(saveScreenshot(filled(320, 200, kBlue), directory.path() / "no-such-directory"), std::runtime_error);
    EXPECT_TRUE(directory.names().empty());
}

}  // namespace
}  // namespace tambri
