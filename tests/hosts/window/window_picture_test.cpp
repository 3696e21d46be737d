/*
 * Checks saveScreenshot and the window icon. A screenshot is written as two PNG files under one
 * number: one at the screen's own size and one scaled to 1600 by 1200. A number is skipped if
 * either of its files already exists. If the files cannot be written, the call throws
 * std::runtime_error and leaves nothing behind. The icon test reads the embedded icon PNG and
 * checks a few pixels against the picture it is drawn from.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "hosts/window/Screenshot.h"
#include "hosts/window/WindowIcon.h"
#include "picture/PngReader.h"
#include "support/Pictures.h"
#include "support/ReadPng.h"
#include "support/TempDirectory.h"

namespace tambri {
namespace {

using testing::kBlue;
using testing::kRed;

using testing::filled;
using testing::pixelOf;
using testing::put;

using testing::readPng;

TEST(WindowScreenshot, TwoSizesUnderNamesNeverTakenBefore) {
    testing::TempDirectory directory;
    RgbImage screen = filled(320, 200, kBlue);
    put(screen, 319, 199, kRed);

    // 320 by 200 scales by 5 across and 6 down. The red pixel (319, 199) therefore covers columns
    // 1595 to 1599 and rows 1194 to 1199, and (1594, 1193) is the blue pixel diagonally before it.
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
    // Number 2 is skipped because one of its two names is taken, so the pair is written as 3, and
    // the other file is left as it was.
    const ScreenshotFiles second = saveScreenshot(screen, directory.path());
    EXPECT_EQ(second.native.filename(), "tambri-0003.png");
    EXPECT_EQ(directory.read("tambri-0002-1600x1200.png"), "theirs");
    EXPECT_EQ(directory.names(),
              (std::vector<std::string>{"tambri-0001-1600x1200.png",
                                        "tambri-0001.png",
                                        "tambri-0002-1600x1200.png",
                                        "tambri-0003-1600x1200.png",
                                        "tambri-0003.png"}));
}

TEST(WindowScreenshot, NothingLeftBehindWhenItCannotBeWritten) {
    testing::TempDirectory directory;
    // The target directory does not exist; the parent is checked afterwards to make sure no part
    // of the pair was written there.
    EXPECT_THROW(saveScreenshot(filled(320, 200, kBlue), directory.path() / "no-such-directory"), std::runtime_error);
    EXPECT_TRUE(directory.names().empty());
}

// The window's icon is the picture drawn in the image maker (icon/ICON.IMG, 16 by 16), at 4
// times its size in palette 1 on blue: a light grey monitor on a blue ground.
TEST(WindowIcon, IsThePictureOfTheIconFile) {
    // 16 by 16 source pixels at 4 times their size give 64 by 64. Source pixel (x, y) covers icon
    // pixels 4x to 4x+3 in each direction.
    PngReader png(windowIconPng());
    ASSERT_EQ(png.width(), 64);
    ASSERT_EQ(png.height(), 64);
    const std::vector<std::uint8_t> rgba = png.readRgba();
    const auto at = [&rgba](int x, int y) {
        // Four bytes a pixel, RGBA, row by row. For example, (11, 11) is at (11 × 64 + 11) × 4 =
        // 2860, inside source pixel (2, 2).
        const std::size_t index = (static_cast<std::size_t>(y) * 64 + static_cast<std::size_t>(x)) * 4;
        return Rgb{rgba[index], rgba[index + 1], rgba[index + 2]};
    };
    EXPECT_EQ(at(0, 0), kBlue) << "pixel (0, 0): colour 0, the background";
    EXPECT_EQ(at(4, 4), (Rgb{0xAA, 0xAA, 0xAA})) << "pixel (1, 1): colour 3, the monitor's frame";
    EXPECT_EQ(at(11, 11), (Rgb{0x00, 0xAA, 0xAA})) << "pixel (2, 2): colour 1, its screen";
    // The last corner shows the background too.
    EXPECT_EQ(at(63, 63), kBlue);
}

}  // namespace
}  // namespace tambri
