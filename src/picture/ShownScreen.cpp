/*
 * Renders the display and keeps two copies of the result: one without the cursor and one with it.
 * A blink then restores only the cursor cell's lines from the clean copy and redraws the cursor
 * there, instead of rendering the whole screen again. render must run before blink can do
 * anything. The file also turns a millisecond clock into the cursor's blink phase, and finds the
 * lines in which two pictures differ.
 */
#include "picture/ShownScreen.h"

#include <algorithm>
#include <cstring>

#include "picture/TextCursor.h"

namespace tambri {

namespace {

// A text cell is eight lines of the picture high and eight pixels wide, in every mode.
constexpr int kCellLines = 8;
// The length of one blink phase: 16 frames at about 60 frames a second is roughly 267 ms.
constexpr std::uint64_t kBlinkPhase_ms = 267;

}  // namespace

const RgbImage& ShownScreen::render(const DisplayState& display, bool cursorOn) {
    renderDisplay(display, rendered_);
    shown_ = rendered_;
    cursorOn_ = cursorOn;
    if (cursorOn_) drawTextCursor(display, shown_);
    return shown_;
}

PictureArea ShownScreen::blink(const DisplayState& display, bool cursorOn) {
    cursorOn_ = cursorOn;
    // The size check keeps the copy within both buffers.
    if (!rendered() || shown_.rgb.size() != rendered_.rgb.size()) return {};
    const int first = std::clamp((display.cursorRow - 1) * kCellLines, 0, shown_.height - 1);
    const int last = std::min(first + kCellLines - 1, shown_.height - 1);
    const std::size_t lineBytes = static_cast<std::size_t>(shown_.width) * 3;
    const auto from = static_cast<std::ptrdiff_t>(static_cast<std::size_t>(first) * lineBytes);
    const auto count = static_cast<std::ptrdiff_t>(static_cast<std::size_t>(last - first + 1) * lineBytes);
    std::copy_n(rendered_.rgb.begin() + from, count, shown_.rgb.begin() + from);
    if (cursorOn_) drawTextCursor(display, shown_);
    const int left = std::clamp((display.cursorColumn - 1) * kCellLines, 0, shown_.width - 1);
    return {left, first, std::min(left + kCellLines - 1, shown_.width - 1), last};
}

bool cursorBlinkOn(std::uint64_t now_ms) { return (now_ms / kBlinkPhase_ms) % 2 == 0; }

// For example, at 300 ms this gives 267 - 33 + 1 = 235, so the wake-up at 535 falls one
// millisecond past the phase change at 534.
int msToNextCursorBlink(std::uint64_t now_ms) { return static_cast<int>(kBlinkPhase_ms - now_ms % kBlinkPhase_ms) + 1; }

RowSpan differingLines(const RgbImage& before, const RgbImage& after) {
    const std::size_t lineBytes = static_cast<std::size_t>(after.width) * 3;
    RowSpan lines;
    for (int line = 0; line < after.height; ++line) {
        const std::size_t at = static_cast<std::size_t>(line) * lineBytes;
        // Both pictures are taken to have the width and height of `after`.
        if (std::memcmp(before.rgb.data() + at, after.rgb.data() + at, lineBytes) != 0) {
            if (lines.empty()) lines.first = line;
            lines.last = line;
        }
    }
    return lines;
}

}  // namespace tambri
