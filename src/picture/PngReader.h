#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "picture/Rendering.h"

namespace tambri {

// libpng's state for one file; only PngReader.cpp knows it.
struct PngDecoder;

// A file that is no PNG, or one whose bytes break off or do not decode.
class PngError : public std::runtime_error {
public:
    explicit PngError(const std::string& problem) : std::runtime_error(problem) {}
};

// A PNG picture read from its bytes in memory. The size and the palette are known as soon as
// the reader is made, so a caller can refuse a picture before any of its rows is decoded: the
// rows of a picture too large to use are never inflated. The rows are read once, by one of
// readIndices or readRgba. Every failure of the file is a PngError; libpng's jumps never
// cross a frame that holds an object to destroy.
class PngReader {
public:
    explicit PngReader(std::string_view bytes);
    ~PngReader();
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;

    int width() const;
    int height() const;
    // The palette of a picture whose pixels are stored as indices into it; empty otherwise.
    const std::vector<Rgb>& palette() const { return palette_; }

    // One byte a pixel, the index into the palette as stored, rows top first. Only for a
    // picture with a palette.
    std::vector<std::uint8_t> readIndices();
    // Four bytes a pixel (red, green, blue, alpha), rows top first. Samples are taken as
    // stored, with no gamma correction, so that a colour written as #AA5500 reads as #AA5500;
    // 16-bit samples are scaled to 8 bits; a picture without alpha reads as opaque.
    std::vector<std::uint8_t> readRgba();

private:
    std::vector<std::uint8_t> readRows(bool asIndices, std::size_t bytesPerPixel);

    std::unique_ptr<PngDecoder> decoder_;
    std::vector<Rgb> palette_;
};

}  // namespace tambri
