#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "hosts/window/Screenshot.h"
#include "support/Pictures.h"
#include "support/ReadPng.h"
#include "support/TempDirectory.h"

namespace tambri {
namespace {

using testing::filled;
using testing::pixelOf;
using testing::put;

const Rgb kRed{0xAA, 0x00, 0x00};
const Rgb kBlue{0x00, 0x00, 0xAA};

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
    EXPECT_EQ(directory.names(),
              (std::vector<std::string>{"tambri-0001-1600x1200.png",
                                        "tambri-0001.png",
                                        "tambri-0002-1600x1200.png",
                                        "tambri-0003-1600x1200.png",
                                        "tambri-0003.png"}));
}

TEST(WindowScreenshot, NothingLeftBehindWhenItCannotBeWritten) {
    testing::TempDirectory directory;
    EXPECT_THROW(saveScreenshot(filled(320, 200, kBlue), directory.path() / "no-such-directory"), std::runtime_error);
    EXPECT_TRUE(directory.names().empty());
}

}  // namespace
}  // namespace tambri
