#pragma once

#include <png.h>

#include <filesystem>
#include <optional>
#include <string_view>

#include "picture/Rendering.h"

namespace tambri::testing {

// PNGs decoded by libpng itself, so that a test never checks the program's pictures with the
// program's own reader; nullopt when the file is missing or does not decode.

inline std::optional<RgbImage> finishPngRead(png_image& read) {
    read.format = PNG_FORMAT_RGB;
    RgbImage image;
    image.width = static_cast<int>(read.width);
    image.height = static_cast<int>(read.height);
    image.rgb.resize(PNG_IMAGE_SIZE(read));
    if (png_image_finish_read(&read, nullptr, image.rgb.data(), 0, nullptr) == 0) return std::nullopt;
    return image;
}

inline std::optional<RgbImage> readPng(const std::filesystem::path& path) {
    png_image read{};
    read.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&read, path.c_str()) == 0) return std::nullopt;
    return finishPngRead(read);
}

inline std::optional<RgbImage> readPngBytes(std::string_view bytes) {
    png_image read{};
    read.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&read, bytes.data(), bytes.size()) == 0) return std::nullopt;
    return finishPngRead(read);
}

}  // namespace tambri::testing
