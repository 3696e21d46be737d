#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "image/ImageModel.h"

namespace tambri {
namespace {

TEST(ImageModelTest, GeometryFollowsEverySizeChange) {
    struct Case {
        int width;
        int height;
        PixelRectangle grid;
        PixelPoint actualSizeOrigin;
    };
    const Case cases[] = {
        {2, 2, {115, 85, 127, 97}, {280, 17}},
        {5, 2, {106, 85, 136, 97}, {279, 17}},
        {4, 2, {109, 85, 133, 97}, {279, 17}},
        {40, 30, {1, 1, 241, 181}, {261, 3}},
        {10, 8, {91, 67, 151, 115}, {276, 14}},
    };
    // One model for every row, so each row also shows the origins worked out again.
    ImageModel model;
    for (const Case& row : cases) {
        SCOPED_TRACE(std::to_string(row.width) + "x" + std::to_string(row.height));
        model.setSize(row.width, row.height);
        EXPECT_EQ(model.grid(), row.grid);
        EXPECT_EQ(model.actualSizeOrigin(), row.actualSizeOrigin);
        const PixelPoint last = model.actualSizePixel(row.width - 1, row.height - 1);
        EXPECT_EQ(last.x, row.actualSizeOrigin.x + row.width - 1);
        EXPECT_EQ(last.y, row.actualSizeOrigin.y + row.height - 1);
    }
}

// A press anywhere on the grid finds its cell; the lines go with the cell right of them or
// below them, the outer right and bottom lines with the last cells.
TEST(ImageModelTest, EveryPixelOfTheGridBelongsToOneCell) {
    struct Case {
        const char* name;
        PixelPoint pixel;
        std::optional<CellPosition> cell;
    };
    // 40 by 30: the grid spans (1, 1) to (241, 181).
    const Case cases[] = {
        {"top-left corner of the grid", {1, 1}, CellPosition{0, 0}},
        {"inside the first cell", {4, 4}, CellPosition{0, 0}},
        {"the line between cells 0 and 1", {7, 4}, CellPosition{1, 0}},
        {"bottom-right corner of the grid", {241, 181}, CellPosition{39, 29}},
        {"inside the last cell", {238, 178}, CellPosition{39, 29}},
        {"the top-right cell", {239, 2}, CellPosition{39, 0}},
        {"the bottom-left cell", {2, 179}, CellPosition{0, 29}},
        {"left of the grid", {0, 50}, std::nullopt},
        {"right of the grid", {242, 50}, std::nullopt},
        {"below the grid", {50, 182}, std::nullopt},
        {"the colour legend", {260, 100}, std::nullopt},
    };
    ImageModel model;
    model.setSize(40, 30);
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(model.cellAt(row.pixel), row.cell);
    }
    model.setSize(2, 2);  // the grid spans (115, 85) to (127, 97)
    EXPECT_EQ(model.cellAt(PixelPoint{127, 97}), (CellPosition{1, 1}));
    EXPECT_EQ(model.cellAt(PixelPoint{4, 4}), std::nullopt);
}

TEST(ImageModelTest, CellInsideLiesBetweenTheGridLines) {
    ImageModel model;
    model.setSize(2, 2);
    struct Case {
        int x;
        int y;
        PixelPoint centre;
        PixelRectangle inside;
    };
    // The 2 by 2 grid has its lines at x = 115, 121, 127 and y = 85, 91, 97.
    const Case cases[] = {
        {0, 0, {118, 88}, {116, 86, 120, 90}},
        {1, 0, {124, 88}, {122, 86, 126, 90}},
        {1, 1, {124, 94}, {122, 92, 126, 96}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE("cell " + std::to_string(row.x) + "," + std::to_string(row.y));
        EXPECT_EQ(model.cellCentre(row.x, row.y), row.centre);
        EXPECT_EQ(model.cellInside(row.x, row.y), row.inside);
    }
}

TEST(ImageModelTest, TableKeepsValuesAsStoredOverItsWholeExtent) {
    ImageModel model;
    model.setSize(40, 30);
    model.setCell(0, 0, 7);
    model.setCell(40, 30, 9);  // the spare last column and row
    model.setCell(39, 29, 3);
    EXPECT_EQ(model.cell(0, 0), 7);
    EXPECT_EQ(model.cell(40, 30), 9);
    EXPECT_EQ(model.cell(39, 29), 3);

    model.clearCells();
    for (int y = 0; y < ImageModel::kTableRows; ++y) {
        for (int x = 0; x < ImageModel::kTableColumns; ++x) ASSERT_EQ(model.cell(x, y), 0) << x << "," << y;
    }
}

}  // namespace
}  // namespace tambri
