#include "pc/Framebuffer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "pc/Font8x8.h"
#include "platform/BlockForm.h"
#include "platform/Failure.h"

namespace tambri {

namespace {

// Coordinates reach us as any int; differences and sums are taken in 64 bits so that no
// pair of them can overflow.
using Wide = std::int64_t;

std::uint8_t twoBits(int colour) { return static_cast<std::uint8_t>(colour & 3); }

bool onScreen(Wide x, Wide y) { return x >= 0 && x < Framebuffer::kWidth && y >= 0 && y < Framebuffer::kHeight; }

std::size_t indexOf(Wide x, Wide y) { return static_cast<std::size_t>(y * Framebuffer::kWidth + x); }

}  // namespace

void Framebuffer::clear() { pixels_.fill(0); }

void Framebuffer::setPixel(int x, int y, int colour) {
    if (onScreen(x, y)) pixels_[indexOf(x, y)] = twoBits(colour);
}

int Framebuffer::pixel(int x, int y) const { return onScreen(x, y) ? pixels_[indexOf(x, y)] : 0; }

void Framebuffer::line(int x1, int y1, int x2, int y2, int colour) {
    // Each pixel of the line is worked out from its step along the longer axis, so only the
    // steps that land on the screen are visited, however far away the end points lie. The
    // line is always walked from its lower end along that axis, so that swapping the end
    // points draws the same pixels.
    Wide majorStart = x1, minorStart = y1, majorEnd = x2, minorEnd = y2;
    const bool xMajor = std::abs(Wide{x2} - x1) >= std::abs(Wide{y2} - y1);
    if (!xMajor) {
        std::swap(majorStart, minorStart);
        std::swap(majorEnd, minorEnd);
    }
    if (majorStart > majorEnd) {
        std::swap(majorStart, majorEnd);
        std::swap(minorStart, minorEnd);
    }
    const Wide majorLimit = xMajor ? kWidth : kHeight;
    const Wide majorDistance = majorEnd - majorStart;
    const Wide minorDistance = minorEnd - minorStart;
    const Wide minorDirection = minorDistance < 0 ? -1 : 1;
    const auto majorSpan = static_cast<std::uint64_t>(majorDistance);
    const auto minorSpan = static_cast<std::uint64_t>(minorDistance < 0 ? -minorDistance : minorDistance);

    const Wide firstStep = std::max<Wide>(0, -majorStart);
    const Wide lastStep = std::min<Wide>(majorDistance, majorLimit - 1 - majorStart);
    for (Wide step = firstStep; step <= lastStep; ++step) {
        // The minor offset rounded to the nearest pixel; both spans are below 2^32, so the
        // product and the added half fit 64 unsigned bits.
        const std::uint64_t rounded = static_cast<std::uint64_t>(step) * minorSpan + majorSpan / 2;
        const Wide minorOffset = majorSpan == 0 ? 0 : static_cast<Wide>(rounded / majorSpan);
        const Wide major = majorStart + step;
        const Wide minor = minorStart + minorDirection * minorOffset;
        const Wide x = xMajor ? major : minor;
        const Wide y = xMajor ? minor : major;
        if (onScreen(x, y)) pixels_[indexOf(x, y)] = twoBits(colour);
    }
}

void Framebuffer::box(int x1, int y1, int x2, int y2, int colour) {
    filledBox(x1, y1, x2, y1, colour);
    filledBox(x1, y2, x2, y2, colour);
    filledBox(x1, y1, x1, y2, colour);
    filledBox(x2, y1, x2, y2, colour);
}

void Framebuffer::filledBox(int x1, int y1, int x2, int y2, int colour) {
    const Wide left = std::max<Wide>(0, std::min(x1, x2));
    const Wide right = std::min<Wide>(kWidth - 1, std::max(x1, x2));
    const Wide top = std::max<Wide>(0, std::min(y1, y2));
    const Wide bottom = std::min<Wide>(kHeight - 1, std::max(y1, y2));
    if (left > right || top > bottom) return;
    for (Wide y = top; y <= bottom; ++y) {
        std::fill(pixels_.begin() + static_cast<std::ptrdiff_t>(indexOf(left, y)),
                  pixels_.begin() + static_cast<std::ptrdiff_t>(indexOf(right, y)) + 1,
                  twoBits(colour));
    }
}

void Framebuffer::floodFill(int x, int y, int colour, int border) {
    const std::uint8_t fill = twoBits(colour);
    const std::uint8_t edge = twoBits(border);
    if (!onScreen(x, y) || pixels_[indexOf(x, y)] == edge) return;

    // Scanline fill with a map of the pixels already reached, so that a fill colour equal to
    // what the area already holds cannot loop, and each pixel enters the stack at most once.
    std::vector<bool> reached(pixels_.size(), false);
    std::vector<std::pair<int, int>> pending{{x, y}};
    reached[indexOf(x, y)] = true;
    const auto fillable = [&](int px, int py) {
        const std::size_t index = indexOf(px, py);
        return !reached[index] && pixels_[index] != edge;
    };
    while (!pending.empty()) {
        const auto [seedX, row] = pending.back();
        pending.pop_back();
        int left = seedX;
        while (left > 0 && fillable(left - 1, row)) reached[indexOf(--left, row)] = true;
        int right = seedX;
        while (right < kWidth - 1 && fillable(right + 1, row)) reached[indexOf(++right, row)] = true;
        for (int px = left; px <= right; ++px) pixels_[indexOf(px, row)] = fill;
        // One seed for each run of fillable pixels in the rows above and below.
        for (const int next : {row - 1, row + 1}) {
            if (next < 0 || next >= kHeight) continue;
            bool inRun = false;
            for (int px = left; px <= right; ++px) {
                if (fillable(px, next)) {
                    if (!inRun) {
                        pending.emplace_back(px, next);
                        reached[indexOf(px, next)] = true;
                    }
                    inRun = true;
                } else {
                    inRun = false;
                }
            }
        }
    }
}

void Framebuffer::capture(int x1, int y1, int x2, int y2, std::span<std::int16_t> buffer) const {
    const Wide left = std::min(x1, x2), right = std::max(x1, x2);
    const Wide top = std::min(y1, y2), bottom = std::max(y1, y2);
    if (!onScreen(left, top) || !onScreen(right, bottom)) throw Failure(FailureCode::IllegalFunctionCall);
    const Wide width = right - left + 1;
    const Wide height = bottom - top + 1;
    if (static_cast<Wide>(buffer.size()) < BlockForm::wordsFor(width, height)) {
        throw Failure(FailureCode::IllegalFunctionCall);
    }
    BlockForm::pack(
        width, height, [&](Wide x, Wide y) { return pixels_[indexOf(left + x, top + y)]; }, buffer);
}

void Framebuffer::drawBlock(int x, int y, std::span<const std::int16_t> buffer) {
    if (buffer.size() < 2) throw Failure(FailureCode::IllegalFunctionCall);
    const Wide widthBits = buffer[0];
    const Wide height = buffer[1];
    if (widthBits <= 0 || widthBits % 2 != 0 || height <= 0) throw Failure(FailureCode::IllegalFunctionCall);
    const Wide width = widthBits / 2;
    if (!onScreen(x, y) || !onScreen(Wide{x} + width - 1, Wide{y} + height - 1)) {
        throw Failure(FailureCode::IllegalFunctionCall);
    }
    if (static_cast<Wide>(buffer.size()) < BlockForm::wordsFor(width, height)) {
        throw Failure(FailureCode::IllegalFunctionCall);
    }

    BlockForm::unpack(buffer, width, height, [&](Wide column, Wide row, int colour) {
        pixels_[indexOf(x + column, y + row)] = static_cast<std::uint8_t>(colour);
    });
}

void Framebuffer::drawGlyph(int row, int column, std::uint8_t character, int foreground, int background) {
    if (row < 1 || row > kHeight / 8 || column < 1 || column > kWidth / 8) return;
    const auto& glyphs = font8x8();
    const int left = 8 * (column - 1);
    const int top = 8 * (row - 1);
    for (int glyphRow = 0; glyphRow < 8; ++glyphRow) {
        const std::uint8_t bits = glyphs[static_cast<std::size_t>(character) * 8 + static_cast<std::size_t>(glyphRow)];
        for (int bit = 0; bit < 8; ++bit) {
            const bool set = (bits & (0x80 >> bit)) != 0;
            pixels_[indexOf(left + bit, top + glyphRow)] = twoBits(set ? foreground : background);
        }
    }
}

void Framebuffer::scrollTextRows(int firstRow, int lastRow) {
    constexpr int kTextRows = kHeight / 8;
    const int first = std::max(firstRow, 1);
    const int last = std::min(lastRow, kTextRows);
    if (first > last) return;
    // Text row r covers pixel rows 8(r-1) to 8r-1.
    const std::size_t rowBytes = static_cast<std::size_t>(kWidth) * 8;
    std::uint8_t* const firstPixel = pixels_.data() + static_cast<std::size_t>(first - 1) * rowBytes;
    std::memmove(firstPixel, firstPixel + rowBytes, static_cast<std::size_t>(last - first) * rowBytes);
    std::fill_n(pixels_.data() + static_cast<std::size_t>(last - 1) * rowBytes, rowBytes, std::uint8_t{0});
}

}  // namespace tambri
