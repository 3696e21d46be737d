#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "picture/PictureLayout.h"

namespace tambri {
namespace {

TEST(PictureLayout, PictureAtTheLargestWholeScaleThatFits) {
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

TEST(PictureLayout, OpeningWindowShrinksToFitTheScreen) {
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
TEST(PictureLayout, EveryWindowFromTheSmallestUpKeepsEveryTextColumn) {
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

// A point of the output finds the picture's pixel under it, at any scale and shape; the
// border finds none.
TEST(PictureLayout, APointOfTheOutputFindsThePixelItShows) {
    struct Case {
        const char* name;
        PictureRect place;
        PictureSize picture;
        int x;
        int y;
        std::optional<PicturePoint> pixel;
    };
    const std::vector<Case> cases = {
        {"1600x1200: 5 by 6 a pixel", {0, 0, 1600, 1200}, {320, 200}, 4, 5, PicturePoint{0, 0}},
        {"the next pixel across and down", {0, 0, 1600, 1200}, {320, 200}, 5, 6, PicturePoint{1, 1}},
        {"the last pixel", {0, 0, 1600, 1200}, {320, 200}, 1599, 1199, PicturePoint{319, 199}},
        {"the smallest window, past its border",
         {19, 19, 640, 480},
         {320, 200},
         19 + 639,
         19 + 479,
         PicturePoint{319, 199}},
        {"80-column text: 2.5 wide a pixel", {19, 19, 640, 480}, {640, 200}, 19 + 3, 19, PicturePoint{3, 0}},
        {"the border left of the picture", {19, 19, 640, 480}, {320, 200}, 18, 100, std::nullopt},
        {"the border below it", {19, 19, 640, 480}, {320, 200}, 100, 19 + 480, std::nullopt},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(pixelAt(row.place, row.picture, row.x, row.y), row.pixel);
    }
}

}  // namespace
}  // namespace tambri
