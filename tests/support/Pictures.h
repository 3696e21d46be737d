/*
 * Helpers for tests that build RgbImage pictures and read them back, with CGA colour constants.
 * Each pixel is three bytes, red, green and blue, stored row after row of width pixels.
 */
#pragma once

#include <cstddef>
#include <cstdint>

#include "picture/Rendering.h"

namespace tambri::testing {

// Pictures made and looked at pixel by pixel.

// The CGA's colours as a monitor shows them, by the names of the PC's colours 0 to 15.
inline constexpr Rgb kBlack{0x00, 0x00, 0x00};
inline constexpr Rgb kBlue{0x00, 0x00, 0xAA};
inline constexpr Rgb kGreen{0x00, 0xAA, 0x00};
inline constexpr Rgb kCyan{0x00, 0xAA, 0xAA};
inline constexpr Rgb kRed{0xAA, 0x00, 0x00};
inline constexpr Rgb kMagenta{0xAA, 0x00, 0xAA};
inline constexpr Rgb kBrown{0xAA, 0x55, 0x00};
inline constexpr Rgb kLightGrey{0xAA, 0xAA, 0xAA};
inline constexpr Rgb kLightBlue{0x55, 0x55, 0xFF};
inline constexpr Rgb kYellow{0xFF, 0xFF, 0x55};

// The byte offset is (y * width + x) * 3, computed in size_t. For a width of 4, pixel (1, 2)
// starts at byte 27.
inline Rgb pixelOf(const RgbImage& image, int x, int y) {
    const std::size_t at =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 3;
    return {image.rgb[at], image.rgb[at + 1], image.rgb[at + 2]};
}

inline void put(RgbImage& image, int x, int y, Rgb colour) {
    const std::size_t at =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 3;
    image.rgb[at] = colour.red;
    image.rgb[at + 1] = colour.green;
    image.rgb[at + 2] = colour.blue;
}

// Appends three bytes for each of the width * height pixels, so rgb grows to exactly the size that
// pixelOf and put index into.
inline RgbImage filled(int width, int height, Rgb colour) {
    RgbImage image;
    image.width = width;
    image.height = height;
    for (int index = 0; index < width * height; ++index) {
        image.rgb.insert(image.rgb.end(), {colour.red, colour.green, colour.blue});
    }
    return image;
}

// A pattern in which every pixel differs from its four neighbours.
inline RgbImage patterned(int width, int height) {
    // The image is filled black first, so every pixel already exists when put writes it by index.
    RgbImage image = filled(width, height, {});
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The blue byte is x + y, which changes by one towards any horizontal or vertical
            // neighbour and still differs after truncation to 8 bits, so each pixel differs from
            // its four neighbours.
            const Rgb colour{
                static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 11), static_cast<std::uint8_t>(x + y)};
            put(image, x, y, colour);
        }
    }
    return image;
}

}  // namespace tambri::testing
