#include "picture/IndexedPng.h"

#include <png.h>

#include <vector>

namespace tambri {

std::string encodeIndexedPng(int width, int height, std::span<const std::uint8_t> indices,
                             std::span<const Rgb> palette) {
    if (width <= 0 || height <= 0 ||
        indices.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        throw std::invalid_argument("an indexed PNG needs width * height indices");
    }
    if (palette.empty() || palette.size() > 256) throw std::invalid_argument("a PNG palette has 1 to 256 entries");

    std::vector<png_byte> colourMap;
    for (const Rgb& colour : palette) colourMap.insert(colourMap.end(), {colour.red, colour.green, colour.blue});

    // libpng's simplified interface writes the colour map as the palette, in its order, and
    // reports errors through its return value, so no long jump crosses our frames.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB_COLORMAP;
    image.colormap_entries = static_cast<png_uint_32>(palette.size());

    png_alloc_size_t size = 0;
    const auto write = [&](void* memory) {
        const bool written =
            png_image_write_to_memory(
                &image, memory, &size, 0, indices.data(), static_cast<png_int_32>(width), colourMap.data()) != 0;
        if (!written) {
            const std::string message = image.message;
            png_image_free(&image);
            throw std::runtime_error("cannot encode the PNG: " + message);
        }
    };
    write(nullptr);  // with no memory given, only works out the size
    std::string bytes(size, '\0');
    write(bytes.data());
    bytes.resize(size);
    png_image_free(&image);
    return bytes;
}

}  // namespace tambri
