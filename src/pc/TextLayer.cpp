/*
 * Keeps the characters and attributes of the text screen in a fixed grid of kRows by kMaxColumns
 * cells, of which only the first columns_ are read or written through cell and setCell.
 */
#include "pc/TextLayer.h"

#include <algorithm>

namespace tambri {

namespace {

std::size_t indexOf(int row, int column) {
    // The stride is always kMaxColumns, whatever the current width, so a cell keeps its slot when
    // the width changes.
    return static_cast<std::size_t>((row - 1) * TextLayer::kMaxColumns + (column - 1));
}

}  // namespace

void TextLayer::reset(int columns, std::uint8_t attribute) {
    // A width outside 1 to kMaxColumns is clamped rather than refused.
    columns_ = std::clamp(columns, 1, kMaxColumns);
    clear(attribute);
}

void TextLayer::clear(std::uint8_t attribute) { cells_.fill(TextCell{' ', attribute}); }

bool TextLayer::inside(int row, int column, int columns) {
    return row >= 1 && row <= kRows && column >= 1 && column <= columns;
}

TextCell TextLayer::cell(int row, int column) const {
    if (!inside(row, column, columns_)) return TextCell{};
    return cells_[indexOf(row, column)];
}

void TextLayer::setCell(int row, int column, TextCell cell) {
    if (!inside(row, column, columns_)) return;
    cells_[indexOf(row, column)] = cell;
}

void TextLayer::scrollUp(int firstRow, int lastRow, std::uint8_t attribute) {
    firstRow = std::max(firstRow, 1);
    lastRow = std::min(lastRow, kRows);
    if (firstRow > lastRow) return;
    // Whole rows of the array move, the columns beyond the width included, so that a later
    // change of width never uncovers stale characters.
    const auto rowBegin = [this](int row) { return cells_.begin() + static_cast<std::ptrdiff_t>(indexOf(row, 1)); };
    // Copying forward works despite the overlap, because each destination row lies before its
    // source row.
    std::copy(rowBegin(firstRow + 1), rowBegin(lastRow + 1), rowBegin(firstRow));
    std::fill(rowBegin(lastRow), rowBegin(lastRow + 1), TextCell{' ', attribute});
}

std::string TextLayer::rowCharacters(int row) const {
    std::string characters(static_cast<std::size_t>(columns_), ' ');
    // A row off the screen reads as blanks of the current width.
    if (row < 1 || row > kRows) return characters;
    for (int column = 1; column <= columns_; ++column) {
        characters[static_cast<std::size_t>(column - 1)] = static_cast<char>(cells_[indexOf(row, column)].character);
    }
    return characters;
}

}  // namespace tambri
