#pragma once

#include "pc/DisplayState.h"
#include "picture/Rendering.h"

namespace tambri {

// Draws the PC's cursor into a picture made by renderDisplay: the two lowest pixel rows of the
// cursor's cell (the lower half in insert mode), in the colour text written there would have. Nothing is drawn
// when the cursor is hidden or off the screen.
void drawTextCursor(const DisplayState& display, RgbImage& picture);

}  // namespace tambri
