#pragma once

#include <cstddef>

namespace tambri {

// Where the characters of a line being typed stand on the text screen. The line starts where
// the cursor stood when typing began and runs on across rows, as the PC's screen editor laid it
// out; when it runs past the last scrolling row the screen scrolls, and the line's start moves up
// with it. A line confined to its row never makes the screen scroll: characters past the row's
// end are kept in the line but not shown.
class LineLayout {
public:
    struct Cell {
        int row = 0;
        int column = 0;
        bool operator==(const Cell&) const = default;
    };

    LineLayout(Cell start, int columns, bool confinedToRow);

    // The cell of character `index`; its row lies below the screen until the screen has
    // scrolled for it, and above it once the line's start has scrolled away.
    Cell cellOf(std::size_t index) const;
    // Whether character `index` may be shown: on the screen, and on the line's own row if it is
    // confined to it.
    bool shows(std::size_t index, int lastRow) const;
    bool confined() const { return confined_; }
    // The screen scrolled up one row under the line.
    void scrolledUp() { --start_.row; }

    // Where the cursor stands for `position` in a line of `length` characters. After a
    // character typed into a row's last column the cursor stays in that column, as the PC's
    // did, and moves on to the next row only when a further character comes. A confined line's
    // cursor never leaves its row.
    Cell cursorCell(std::size_t position, std::size_t length) const;
    // Whether the cursor, at the line's end, still stands on its last character's cell: the
    // character was typed into a row's last column.
    bool cursorOnLast(std::size_t position, std::size_t length) const;

private:
    Cell start_;
    int columns_;
    bool confined_;
};

}  // namespace tambri
