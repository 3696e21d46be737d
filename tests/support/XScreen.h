#pragma once

#include <optional>
#include <string>

#include "picture/Rendering.h"

namespace tambri::testing {

// The colour of pixel (x, y) of the whole screen of the X display `displayName`, as a person
// would see it there; nullopt if it cannot be read. (Xlib's names stay in XScreen.cpp: its
// macros would clash with the test framework's.)
std::optional<Rgb> screenPixel(const std::string& displayName, int x, int y);

}  // namespace tambri::testing
