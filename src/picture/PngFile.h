#pragma once

#include <filesystem>

#include "picture/Rendering.h"

namespace tambri {

// Writes an RGB image as a PNG file, whole or not at all. Throws std::runtime_error.
void writePng(const std::filesystem::path& path, const RgbImage& image);

}  // namespace tambri
