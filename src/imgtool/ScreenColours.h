#pragma once

#include <array>
#include <string>

#include "picture/Rendering.h"

namespace tambri {

// The background (0 to 15) and palette (0 or 1) under which the graphics screen shows its
// four colours. The image maker starts with both at 0.
struct ScreenColours {
    int background = 0;
    int palette = 0;

    // What colours 0 to 3 look like, in order.
    std::array<Rgb, 4> shown() const;
    // "palette 1 on background 9", for messages.
    std::string described() const;
};

// "#AA5500".
std::string hexColour(Rgb colour);

}  // namespace tambri
