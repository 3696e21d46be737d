#pragma once

#include <cstdint>
#include <vector>

#include "pc/DisplayState.h"

namespace tambri {

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    bool operator==(const Rgb&) const = default;
};

// The 16 colours of the CGA's RGBI output, brown for 6.
Rgb cgaColour(int index);
// What a graphics-mode pixel of colour 0 to 3 shows under a background and palette.
Rgb graphicsColour(int pixel, int background, int palette);

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // width * height * 3, rows top first
};

// The screen at the mode's own resolution: 640 by 200 in 80-column text, 320 by 200 in
// the graphics mode. The text cursor is not drawn (it blinks, so it belongs to the window).
void renderDisplay(const DisplayState& display, RgbImage& out);

// The colour of the screen's border.
Rgb borderColour(const DisplayState& display);

}  // namespace tambri
