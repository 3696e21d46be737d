/*
 * Turns an extended key's scan code into the cursor's next cell on a width-by-height grid, or
 * nullopt when the key is not a cursor key or an arrow would step off the grid's edge.
 */
#include "image/CursorKeys.h"

#include "platform/KeyText.h"

namespace tambri {

std::optional<CellPosition> cursorAfterKey(int scanCode, CellPosition cursor, int width, int height) {
    switch (scanCode) {
    case ScanCode::Up:
        if (cursor.y > 0) return CellPosition{cursor.x, cursor.y - 1};
        return std::nullopt;
    case ScanCode::Down:
        if (cursor.y < height - 1) return CellPosition{cursor.x, cursor.y + 1};
        return std::nullopt;
    case ScanCode::Left:
        if (cursor.x > 0) return CellPosition{cursor.x - 1, cursor.y};
        return std::nullopt;
    case ScanCode::Right:
        if (cursor.x < width - 1) return CellPosition{cursor.x + 1, cursor.y};
        return std::nullopt;
    // Home, End, PgUp and PgDn always yield a position, even the current one: End on a 12-wide
    // grid gives x = 11 on the same row.
    case ScanCode::Home:
        return CellPosition{0, 0};
    case ScanCode::End:
        return CellPosition{width - 1, cursor.y};
    case ScanCode::PgUp:
        return CellPosition{cursor.x, 0};
    case ScanCode::PgDn:
        return CellPosition{cursor.x, height - 1};
    default:
        return std::nullopt;
    }
}

}  // namespace tambri
