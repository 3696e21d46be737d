#pragma once

#include <optional>

#include "image/ImageModel.h"

namespace tambri {

// The command loop's decision for an extended key: where the cursor goes after a cursor key,
// or nullopt when the key is no cursor key or its test forbids the move. A forbidden move does
// nothing at all, not even erase the cursor, while Home, End, PgUp and PgDn always erase and
// draw it, even where it already stands.
[[nodiscard]] std::optional<CellPosition> cursorAfterKey(int scanCode, CellPosition cursor, int width, int height);

}  // namespace tambri
