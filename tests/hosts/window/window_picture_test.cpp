#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "hosts/window/Screenshot.h"
#include "picture/PictureLayout.h"
#include "picture/TextCursor.h"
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
        // Below 3 rows a line a 4:3 picture would be narrower than 80-column text: the smallest
        // picture, 640 by 480, keeps every column.
        {"a row short of 3 rows a line", 900, 599, PixelShape::Monitor, {130, 59, 640, 480}},
        {"narrow and tall: the width decides", 700, 1000, PixelShape::Monitor, {30, 260, 640, 480}},
        {"the smallest window", 678, 518, PixelShape::Monitor, {19, 19, 640, 480}},
        {"square pixels: 16:10", 1920, 1080, PixelShape::Square, {160, 40, 1600, 1000}},
        {"square pixels at 2 rows a line", 700, 500, PixelShape::Square, {30, 50, 640, 400}},
        {"smaller than the smallest picture: shape kept", 200, 100, PixelShape::Monitor, {33, 0, 133, 100}},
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
    EXPECT_EQ(scaleFitting(4, 800, 600, PixelShape::Monitor), 1);  // 3 needs 848 by 648
    // Below the smallest whole scale the window opens at the smallest picture, 640 wide, with
    // 19 rows of border (8 lines at 2.4 rows a line).
    EXPECT_EQ(smallestWholeScale(PixelShape::Monitor), 3);
    EXPECT_EQ(smallestWholeScale(PixelShape::Square), 2);
    EXPECT_EQ(windowSizeFor(1, PixelShape::Monitor), (PictureSize{678, 518}));
    EXPECT_EQ(windowSizeFor(2, PixelShape::Monitor), (PictureSize{678, 518}));
    EXPECT_EQ(windowSizeFor(1, PixelShape::Square), (PictureSize{672, 432}));
}

// However the window is sized, down to its smallest, the picture is at least as wide as
// 80-column text, so that no pixel column has to be dropped.
TEST(WindowLayout, EveryWindowFromTheSmallestUpKeepsEveryTextColumn) {
    for (const PixelShape shape : {PixelShape::Monitor, PixelShape::Square}) {
        const PictureSize smallest = windowSizeFor(1, shape);
        for (int width = smallest.width; width <= 2600; width += 7) {
            for (int height = smallest.height; height <= 1700; height += 13) {
                const PictureRect picture = pictureRect(width, height, shape);
                ASSERT_GE(picture.width, kNarrowestPicture) << width << "x" << height;
                ASSERT_GE(picture.height, kPcLines) << width << "x" << height;
            }
        }
    }
}

TEST(WindowCursor, UnderlinesTheCursorCellOrFillsItsLowerHalfInInsertMode) {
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
        display.text.reset(row.mode == ScreenMode::Graphics ? 40 : 80, 0x07);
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
                EXPECT_EQ(pixelOf(picture, x, y), row.colour.value_or(Rgb{})) << x << "," << y;
            }
        }
        EXPECT_EQ(pixelOf(picture, 16, row.firstLine - 1), Rgb{});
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
