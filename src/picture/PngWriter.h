#pragma once

#include <filesystem>
#include <string>

#include "picture/Rendering.h"

namespace tambri {

// The bytes of a PNG file of an RGB image. Throws std::runtime_error when the image has no
// pixels, the wrong number of them, or libpng refuses.
std::string encodePng(const RgbImage& image);

// Writes an RGB image as a PNG file, whole or not at all (a ReplacingFile). Throws
// std::runtime_error naming the file and the reason.
void writePngFile(const std::filesystem::path& path, const RgbImage& image);

}  // namespace tambri
