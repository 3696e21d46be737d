#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "picture/SharpScaler.h"
#include "support/Pictures.h"

namespace tambri {
namespace {

using testing::kBlue;
using testing::kRed;

using testing::filled;
using testing::patterned;
using testing::pixelOf;
using testing::put;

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
        {"1.25 times, as 640 columns on 800",
         {kRed, kBlue, kRed, kBlue},
         5,
         {kRed, quarterRed, half, threeQuartersRed, kBlue}},
        {"smaller: the pixel under each centre", {kRed, kBlue, kRed, kBlue}, 2, {kBlue, kBlue}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        RgbImage source = filled(static_cast<int>(row.source.size()), 1, {});
        for (std::size_t x = 0; x < row.source.size(); ++x) put(source, static_cast<int>(x), 0, row.source[x]);
        const RgbImage scaled = scaledSharp(source, row.outputWidth, 1);
        std::vector<Rgb> got;
        got.reserve(static_cast<std::size_t>(scaled.width));
        for (int x = 0; x < scaled.width; ++x) got.push_back(pixelOf(scaled, x, 0));
        EXPECT_EQ(got, row.row);
    }
}

// Wherever the output has at least one pixel for each source pixel, no source column is
// dropped: each one gives at least half of some output pixel, so a one-pixel stroke of a glyph
// stays visible, however the seams blend.
TEST(SharpScaling, NoColumnIsLostFromOneOutputPixelAPixelUp) {
    const int sourceWidth = 640;
    for (const int outputWidth : {640, 641, 678, 700, 767, 800, 853, 1000, 1067, 1333}) {
        SCOPED_TRACE(outputWidth);
        // Every fourth column lit, so that no output pixel (at most one source pixel wide)
        // touches two lit ones; four patterns between them light every column.
        for (int phase = 0; phase < 4; ++phase) {
            RgbImage source = filled(sourceWidth, 1, Rgb{});
            for (int x = phase; x < sourceWidth; x += 4) put(source, x, 0, Rgb{0xFF, 0xFF, 0xFF});
            const RgbImage out = scaledSharp(source, outputWidth, 1);
            std::vector<int> brightest(sourceWidth, 0);
            for (int x = 0; x < outputWidth; ++x) {
                // The lit source column this output pixel lies over, if any.
                const int left = x * sourceWidth / outputWidth;
                const int right = ((x + 1) * sourceWidth - 1) / outputWidth;
                for (const int column : {left, right}) {
                    if (column % 4 == phase) {
                        brightest[column] = std::max(brightest[column], static_cast<int>(pixelOf(out, x, 0).red));
                    }
                }
            }
            for (int x = phase; x < sourceWidth; x += 4) EXPECT_GE(brightest[x], 0x80) << "column " << x;
        }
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

}  // namespace
}  // namespace tambri
