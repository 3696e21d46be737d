#pragma once

#include <array>
#include <cstdint>

namespace tambri {

// The 8 by 8 glyphs of code page 437: eight bytes a code, top row first, the leftmost pixel
// in the highest bit. Built from a console font when the program is built.
const std::array<std::uint8_t, 256 * 8>& font8x8();

}  // namespace tambri
