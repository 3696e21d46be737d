#pragma once

#include <cstdint>
#include <span>

// The graphics screen's block form, in which a rectangle of pixels is captured into 16-bit words
// and drawn back: word 0 is the width in bits (two a pixel), word 1 the height, and from word 2
// on come the rows' bytes, top row first, four pixels a byte with the leftmost in the two highest
// bits, each row padded to a whole byte with 0 bits. Byte k lies in word 2 + k/2, the even bytes
// in the low halves, as the bytes of 16-bit words lie in the PC's memory. Words past the bytes
// are left as they are.
namespace tambri::BlockForm {

// Sizes in 64 bits, so that no width or height that reaches them can overflow.
constexpr std::int64_t bytesPerRow(std::int64_t width) { return (width + 3) / 4; }
constexpr std::int64_t wordsFor(std::int64_t width, std::int64_t height) {
    return 2 + (height * bytesPerRow(width) + 1) / 2;
}

std::uint8_t streamByte(std::span<const std::int16_t> buffer, std::int64_t index);
void setStreamByte(std::span<std::int16_t> buffer, std::int64_t index, std::uint8_t byte);

// The block of a `width` by `height` rectangle whose pixel (x, y), from its top-left corner, has
// the colour colourAt(x, y) (its two low bits are kept). `buffer` holds wordsFor(width, height)
// words at least.
template <typename ColourAt>
void pack(std::int64_t width, std::int64_t height, ColourAt colourAt, std::span<std::int16_t> buffer) {
    buffer[0] = static_cast<std::int16_t>(2 * width);
    buffer[1] = static_cast<std::int16_t>(height);
    std::int64_t index = 0;
    for (std::int64_t y = 0; y < height; ++y) {
        for (std::int64_t x = 0; x < width; x += 4) {
            std::uint8_t byte = 0;
            for (std::int64_t within = 0; within < 4 && x + within < width; ++within) {
                const int shift = static_cast<int>(6 - 2 * within);
                byte = static_cast<std::uint8_t>(byte | (colourAt(x + within, y) & 3) << shift);
            }
            setStreamByte(buffer, index++, byte);
        }
    }
}

// Hands each pixel of a `width` by `height` block to setColour(x, y, colour), the colour 0 to 3.
// `buffer` holds wordsFor(width, height) words at least.
template <typename SetColour>
void unpack(std::span<const std::int16_t> buffer, std::int64_t width, std::int64_t height, SetColour setColour) {
    std::int64_t index = 0;
    for (std::int64_t y = 0; y < height; ++y) {
        for (std::int64_t x = 0; x < width; x += 4) {
            const std::uint8_t byte = streamByte(buffer, index++);
            for (std::int64_t within = 0; within < 4 && x + within < width; ++within) {
                const int shift = static_cast<int>(6 - 2 * within);
                setColour(x + within, y, (byte >> shift) & 3);
            }
        }
    }
}

}  // namespace tambri::BlockForm
