/*
 * Encodes an RGB image as PNG bytes in memory with libpng's simplified interface, then has
 * ReplacingFile::writeWhole store those bytes as the file. encodePng checks that the buffer holds
 * width * height * 3 bytes before libpng reads it, and writePngFile puts the path in front of any
 * failure from either step.
 */
#include "picture/PngWriter.h"

#include <png.h>

#include <stdexcept>
#include <system_error>

#include "files/ReplacingFile.h"

namespace tambri {

std::string encodePng(const RgbImage& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgb.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3) {
        throw std::runtime_error("the image has no pixels or the wrong number of them");
    }
    // libpng's simplified interface reports errors through its return value, so no longjmp
    // crosses our frames. The first call measures, the second writes.
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGB;
    const auto rowStride = static_cast<png_int_32>(image.width * 3);
    png_alloc_size_t size = 0;
    std::string bytes;
    bool encoded = png_image_write_to_memory(&png, nullptr, &size, 0, image.rgb.data(), rowStride, nullptr) != 0;
    if (encoded) {
        bytes.resize(size);
        encoded = png_image_write_to_memory(&png, bytes.data(), &size, 0, image.rgb.data(), rowStride, nullptr) != 0;
        // Trims the string to the byte count the writing call reports.
        bytes.resize(size);
    }
    // Copied before png_image_free, which runs on success and failure alike, so the throw below
    // can still give libpng's reason.
    const std::string message = png.message;
    png_image_free(&png);
    if (!encoded) throw std::runtime_error(message);
    return bytes;
}

void writePngFile(const std::filesystem::path& path, const RgbImage& image) {
    try {
        ReplacingFile::writeWhole(path, encodePng(image));
    } catch (const std::exception& error) {
        throw std::runtime_error("cannot write " + path.string() + ": " + error.what());
    }
}

}  // namespace tambri
