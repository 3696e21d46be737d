/*
 * Turns a background and palette choice into the four RGB colours the graphics screen shows, and
 * formats colours and choices for messages.
 */
#include "imgtool/ScreenColours.h"

#include <cstdio>

namespace tambri {

std::array<Rgb, 4> ScreenColours::shown() const {
    std::array<Rgb, 4> colours{};
    for (int colour = 0; colour < 4; ++colour) {
        colours[static_cast<std::size_t>(colour)] = graphicsColour(colour, background, palette);
    }
    return colours;
}

std::string ScreenColours::described() const {
    return "palette " + std::to_string(palette) + " on background " + std::to_string(background);
}

std::string hexColour(Rgb colour) {
    char text[8];
    // Eight bytes hold the hash, six hex digits and the terminating null.
    std::snprintf(text, sizeof text, "#%02X%02X%02X", colour.red, colour.green, colour.blue);
    return text;
}

}  // namespace tambri
