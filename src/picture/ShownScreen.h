#pragma once

#include <cstdint>

#include "pc/DisplayState.h"
#include "picture/Rendering.h"
#include "picture/SharpScaler.h"

namespace tambri {

// A rectangle of a picture, in its pixels, corners included; empty when left > right.
struct PictureArea {
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;
    bool empty() const { return left > right || top > bottom; }
};

// The PC's screen as a person sees it: the display rendered in CGA colours at the mode's own
// resolution, with the blinking text cursor drawn in its current phase. Each host shows this
// picture its own way (in a window, on a canvas). The rendering without the cursor is kept, so
// that a blink puts back and draws only the cursor's cell.
class ShownScreen {
public:
    // The program may have changed the screen: renders it anew, with the cursor if `cursorOn`.
    const RgbImage& render(const DisplayState& display, bool cursorOn);
    // Only the cursor's blink has changed since the last render: the lines of the cursor's cell
    // are put back, the cursor drawn there if `cursorOn`. Returns the cell, the only part that
    // can have changed; nothing before the first render.
    PictureArea blink(const DisplayState& display, bool cursorOn);

    const RgbImage& picture() const { return shown_; }
    bool rendered() const { return !rendered_.rgb.empty(); }
    bool cursorOn() const { return cursorOn_; }

private:
    RgbImage rendered_;  // the screen as the program left it, without the cursor
    RgbImage shown_;     // the same with the cursor as it blinks
    bool cursorOn_ = false;
};

// The CGA cursor's blink: on for 16 frames and off for 16, at about 60 frames a second. Given a
// clock in milliseconds, whether the cursor shows now, and how long until that changes.
bool cursorBlinkOn(std::uint64_t now_ms);
int msToNextCursorBlink(std::uint64_t now_ms);

// The first and last line in which two pictures of one size differ; empty when none does.
RowSpan differingLines(const RgbImage& before, const RgbImage& after);

}  // namespace tambri
