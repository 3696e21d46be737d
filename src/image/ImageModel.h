#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace tambri {

struct PixelPoint {
    int x = 0;
    int y = 0;
    bool operator==(const PixelPoint&) const = default;
};

struct PixelRectangle {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const PixelRectangle&) const = default;
};

struct CellPosition {
    int x = 0;
    int y = 0;
    bool operator==(const CellPosition&) const = default;
};

// The image being made, and where each part of it lies on the 320 by 200 screen: the
// magnified grid centred on (121, 91), six pixels a cell, and the actual-size view centred
// near (281, 18). The origins follow the size, so they are worked out again on every
// setSize and never stored apart from it.
class ImageModel {
public:
    static constexpr int kMinimumWidth = 2;
    static constexpr int kMaximumWidth = 40;
    static constexpr int kMinimumHeight = 2;
    static constexpr int kMaximumHeight = 30;
    // The table has one column and one row more than the largest image.
    static constexpr int kTableColumns = kMaximumWidth + 1;
    static constexpr int kTableRows = kMaximumHeight + 1;
    static constexpr int kCellPitch = 6;  // pixels from one grid line to the next

    ImageModel() { setSize(kMinimumWidth, kMinimumHeight); }

    // Takes a width of 2 to 40 and a height of 2 to 30; the cursor goes back to (0, 0) so
    // that it always lies inside the image.
    void setSize(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }

    // Any (x, y) of the 41 by 31 table; the image uses x below width() and y below height().
    std::int16_t cell(int x, int y) const;
    void setCell(int x, int y, std::int16_t value);
    void clearCells();

    CellPosition cursor() const { return cursor_; }
    // Takes a position inside the image.
    void setCursor(CellPosition position);

    int background() const { return background_; }
    int palette() const { return palette_; }
    // 0 to 15, then 0 again.
    void nextBackground();
    void togglePalette();

    // The grid's corners: (GX, GY) to (GX + 6W, GY + 6H).
    PixelRectangle grid() const;
    PixelPoint cellCentre(int x, int y) const;
    // The 5 by 5 square inside the grid lines around the centre.
    PixelRectangle cellInside(int x, int y) const;
    // The cell of the grid a screen pixel lies on: a grid line goes with the cell right of it or
    // below it, the grid's right and bottom lines with the last cells. nullopt off the grid.
    std::optional<CellPosition> cellAt(PixelPoint pixel) const;
    // (X0, Y0), the actual-size view's top-left pixel.
    PixelPoint actualSizeOrigin() const { return actualSizeOrigin_; }
    PixelPoint actualSizePixel(int x, int y) const;

private:
    static std::size_t tableIndex(int x, int y);

    int width_ = kMinimumWidth;
    int height_ = kMinimumHeight;
    PixelPoint gridOrigin_;
    PixelPoint actualSizeOrigin_;
    std::array<std::int16_t, kTableColumns * kTableRows> cells_{};
    CellPosition cursor_;
    int background_ = 0;
    int palette_ = 0;
};

}  // namespace tambri
