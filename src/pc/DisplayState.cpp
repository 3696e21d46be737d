/*
 * Reads the emulated screen out as text: each text row converted from code page 437 to UTF-8, and
 * the graphics framebuffer as one digit per pixel.
 */
#include "pc/DisplayState.h"

#include "pc/Cp437.h"

namespace tambri {

std::vector<std::string> screenRows(const DisplayState& display) {
    std::vector<std::string> rows;
    rows.reserve(TextLayer::kRows);
    // Rows are counted from 1, as the text layer numbers them.
    for (int row = 1; row <= TextLayer::kRows; ++row) rows.push_back(cp437ToUtf8(display.text.rowCharacters(row)));
    return rows;
}

std::string pixelDigits(const DisplayState& display) {
    if (display.mode != ScreenMode::Graphics) return {};
    std::string digits;
    // Each line holds kWidth digits and a line feed, so the reservation is the exact final length.
    digits.reserve(static_cast<std::size_t>((Framebuffer::kWidth + 1) * Framebuffer::kHeight));
    for (int y = 0; y < Framebuffer::kHeight; ++y) {
        for (int x = 0; x < Framebuffer::kWidth; ++x) digits += static_cast<char>('0' + display.pixels.pixel(x, y));
        digits += '\n';
    }
    return digits;
}

}  // namespace tambri
