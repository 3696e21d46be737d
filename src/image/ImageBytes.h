#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "image/ImageFileFormat.h"

namespace tambri {

// The numbers of an image file whose bytes are in memory, read by the same rules as the file
// service reads a file: separators are blanks, tabs, commas, carriage returns and line feeds;
// an item ends at a separator, at character 26 or at the end; each item must be a number
// as a whole. Nothing is copied, so a file of any size costs no memory beyond its bytes.
class ImageBytesSource final : public ImageNumberSource {
public:
    explicit ImageBytesSource(std::string_view bytes) : bytes_(bytes) {}

    std::int16_t readNumber() override;
    void close() override {}

private:
    std::string_view bytes_;
    std::size_t position_ = 0;
};

// Collects the lines of an image file as its bytes, each ended by a carriage return and line
// feed, as the file service would have written them.
class ImageBytesSink final : public ImageLineSink {
public:
    void writeLine(std::string_view line) override;
    void close() override {}

    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
};

}  // namespace tambri
