#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

#include "picture/Rendering.h"

namespace tambri {

// The bytes of a PNG file that stores each pixel as an index into `palette`, whose entries
// are written in the order given (duplicates included), so that the indices survive a viewer
// or editor that keeps the palette. `indices` holds width * height values, rows top first,
// each below palette.size() (1 to 256 entries). Throws std::runtime_error when libpng refuses.
std::string encodeIndexedPng(int width, int height, std::span<const std::uint8_t> indices,
                             std::span<const Rgb> palette);

}  // namespace tambri
