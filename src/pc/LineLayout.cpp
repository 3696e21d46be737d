/*
 * Maps positions in a typed line to screen cells, using a start cell and a row width, and keeps
 * the start row current through scrolledUp.
 */
#include "pc/LineLayout.h"

namespace tambri {

LineLayout::LineLayout(Cell start, int columns, bool confinedToRow)
    : start_(start), columns_(columns), confined_(confinedToRow) {}

LineLayout::Cell LineLayout::cellOf(std::size_t index) const {
    const auto offset = static_cast<long long>(start_.column - 1) + static_cast<long long>(index);
    // Example: start (5, 38), 40 columns, index 3: offset 40 gives row 6, column 1.
    return {start_.row + static_cast<int>(offset / columns_), static_cast<int>(offset % columns_) + 1};
}

bool LineLayout::shows(std::size_t index, int lastRow) const {
    const Cell cell = cellOf(index);
    if (confined_) return cell.row == start_.row;
    return cell.row >= 1 && cell.row <= lastRow;
}

bool LineLayout::cursorOnLast(std::size_t position, std::size_t length) const {
    // True when the last character filled a row's last column: from column 1 with 40 columns,
    // length 40 puts cellOf(40) at column 1.
    return position == length && length > 0 && cellOf(length).column == 1;
}

LineLayout::Cell LineLayout::cursorCell(std::size_t position, std::size_t length) const {
    Cell cell = cursorOnLast(position, length) ? cellOf(length - 1) : cellOf(position);
    if (confined_ && cell.row != start_.row) cell = {start_.row, columns_};
    return cell;
}

}  // namespace tambri
