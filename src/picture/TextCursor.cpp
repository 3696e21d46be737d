/*
 * Draws the text cursor as a solid bar over the lower lines of its 8 by 8 cell. In graphics mode
 * the bar takes colour 3 of the current palette. In text mode it takes the foreground colour of
 * the cell under the cursor.
 */
#include "picture/TextCursor.h"

namespace tambri {

namespace {

constexpr int kCellSize = 8;
constexpr int kFirstUnderlineLine = 6;  // the CGA's cursor covers lines 6 and 7 of a cell
constexpr int kFirstHalfBlockLine = 4;  // in insert mode, the lower half

}  // namespace

void drawTextCursor(const DisplayState& display, RgbImage& picture) {
    const int row = display.cursorRow;
    const int column = display.cursorColumn;
    if (!display.cursorVisible || row < 1 || row > TextLayer::kRows || column < 1 || column > display.text.columns()) {
        return;
    }
    // The low four bits of the attribute are the cell's foreground colour.
    const Rgb colour = display.mode == ScreenMode::Graphics
                           ? graphicsColour(3, display.background, display.palette)
                           : cgaColour(display.text.cell(row, column).attribute & 0x0F);
    const int left = (column - 1) * kCellSize;
    const int firstLine = display.cursorShape == CursorShape::HalfBlock ? kFirstHalfBlockLine : kFirstUnderlineLine;
    for (int y = (row - 1) * kCellSize + firstLine; y < row * kCellSize; ++y) {
        // Both x and y are checked against the picture, so a picture smaller than the text grid is
        // not written past its end.
        for (int x = left; x < left + kCellSize && x < picture.width && y < picture.height; ++x) {
            const std::size_t at =
                (static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) + static_cast<std::size_t>(x)) *
                3;
            picture.rgb[at] = colour.red;
            picture.rgb[at + 1] = colour.green;
            picture.rgb[at + 2] = colour.blue;
        }
    }
}

}  // namespace tambri
