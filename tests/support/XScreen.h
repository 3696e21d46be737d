#pragma once

#include <optional>
#include <string>

#include "picture/Rendering.h"

namespace tambri::testing {

// The colour of pixel (x, y) of the whole screen of the X display `displayName`, as a person
// would see it there; nullopt if it cannot be read. (Xlib's names stay in XScreen.cpp: its
// macros would clash with the test framework's.)
std::optional<Rgb> screenPixel(const std::string& displayName, int x, int y);

// The `width` by `height` pixels of the whole screen from (x, y), as an RGB image; nullopt if
// they cannot be read.
std::optional<RgbImage> screenArea(const std::string& displayName, int x, int y, int width, int height);

}  // namespace tambri::testing
