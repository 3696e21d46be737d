/*
 * Holds the image's size, its cell table, the cursor and the colour choices, and maps cells to
 * pixels of the magnified grid and the actual-size view. setSize must run before any pixel
 * mapping, because it alone sets both origins and brings the cursor back inside the image.
 */
#include "image/ImageModel.h"

#include <algorithm>
#include <cassert>

namespace tambri {

void ImageModel::setSize(int width, int height) {
    assert(width >= kMinimumWidth && width <= kMaximumWidth);
    assert(height >= kMinimumHeight && height <= kMaximumHeight);
    width_ = width;
    height_ = height;
    // 3 pixels a cell either side of (121, 91) keeps the grid centred whatever the size.
    gridOrigin_ = PixelPoint{121 - 3 * width, 91 - 3 * height};
    // Integer halves: width 40 and height 30 give (261, 3), and width 3 gives x 280.
    actualSizeOrigin_ = PixelPoint{281 - width / 2, 18 - height / 2};
    // The old cursor may lie outside a smaller image, so it goes back to (0, 0).
    cursor_ = CellPosition{};
}

std::size_t ImageModel::tableIndex(int x, int y) {
    assert(x >= 0 && x < kTableColumns && y >= 0 && y < kTableRows);
    // Row-major over 41 columns: (2, 1) is index 43.
    return static_cast<std::size_t>(y * kTableColumns + x);
}

std::int16_t ImageModel::cell(int x, int y) const { return cells_[tableIndex(x, y)]; }

void ImageModel::setCell(int x, int y, std::int16_t value) { cells_[tableIndex(x, y)] = value; }

void ImageModel::clearCells() { cells_.fill(0); }

void ImageModel::setCursor(CellPosition position) {
    assert(position.x >= 0 && position.x < width_ && position.y >= 0 && position.y < height_);
    cursor_ = position;
}

// Background 15 goes back to 0.
void ImageModel::nextBackground() { background_ = (background_ + 1) % 16; }

// The palette starts at 0 and alternates between 0 and 1.
void ImageModel::togglePalette() { palette_ = 1 - palette_; }

PixelRectangle ImageModel::grid() const {
    return PixelRectangle{
        gridOrigin_.x, gridOrigin_.y, gridOrigin_.x + kCellPitch * width_, gridOrigin_.y + kCellPitch * height_};
}

PixelPoint ImageModel::cellCentre(int x, int y) const {
    // Grid lines lie 6 pixels apart, so +3 is the middle of the cell: cell (0, 0) centres 3 pixels
    // right of and below the origin.
    return PixelPoint{gridOrigin_.x + kCellPitch * x + 3, gridOrigin_.y + kCellPitch * y + 3};
}

PixelRectangle ImageModel::cellInside(int x, int y) const {
    const PixelPoint centre = cellCentre(x, y);
    // Plus or minus 2 around the centre keeps the square one pixel clear of the lines at +0 and
    // +6.
    return PixelRectangle{centre.x - 2, centre.y - 2, centre.x + 2, centre.y + 2};
}

std::optional<CellPosition> ImageModel::cellAt(PixelPoint pixel) const {
    const PixelRectangle area = grid();
    // The edges are inclusive, so the right and bottom grid lines still count as on the grid.
    if (pixel.x < area.left || pixel.x > area.right || pixel.y < area.top || pixel.y > area.bottom) return std::nullopt;
    // The clamp moves the right and bottom lines onto the last cells. With width 2 and left 115,
    // pixel x 127 gives 12 / 6 = 2, clamped to 1.
    return CellPosition{std::min((pixel.x - area.left) / kCellPitch, width_ - 1),
                        std::min((pixel.y - area.top) / kCellPitch, height_ - 1)};
}

PixelPoint ImageModel::actualSizePixel(int x, int y) const {
    return PixelPoint{actualSizeOrigin_.x + x, actualSizeOrigin_.y + y};
}

}  // namespace tambri
