#pragma once

#include <string>
#include <vector>

#include "pc/Framebuffer.h"
#include "pc/TextLayer.h"

namespace tambri {

enum class ScreenMode { Text80, Graphics };

// The PC's text cursor: an underline, or the lower half of the cell while a typed line is in
// insert mode.
enum class CursorShape { Underline, HalfBlock };

// Everything a person would see of the emulated PC's screen. The emulated PC owns it; the
// hosts read it to show or record it.
struct DisplayState {
    ScreenMode mode = ScreenMode::Text80;
    // In the graphics mode: the characters last written in each cell since the screen was
    // cleared (their pixels are already in `pixels`).
    TextLayer text;
    Framebuffer pixels;
    int background = 0;  // graphics mode: PC colour shown for colour 0, and the border
    int palette = 0;     // graphics mode: 0 or 1
    int cursorRow = 1;
    int cursorColumn = 1;
    bool cursorVisible = false;  // made visible by the program, or a line is being read
    CursorShape cursorShape = CursorShape::Underline;
};

// The text screen as a person reads it: 25 UTF-8 rows, each exactly as wide as the mode, with
// its trailing blanks.
std::vector<std::string> screenRows(const DisplayState& display);

// The graphics screen as digits: 200 lines of 320, each the colour (0 to 3) of one pixel, each
// line ended by a line feed; empty in the text mode.
std::string pixelDigits(const DisplayState& display);

}  // namespace tambri
