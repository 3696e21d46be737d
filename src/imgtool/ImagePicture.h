#pragma once

#include <cstdint>
#include <vector>

namespace tambri {

// A picture as the image maker holds it after a Get: W x H pixels, each a colour 0 to 3.
struct ImagePicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> colours;  // width * height, rows top first

    ImagePicture() = default;
    ImagePicture(int pictureWidth, int pictureHeight)
        : width(pictureWidth),
          height(pictureHeight),
          colours(static_cast<std::size_t>(pictureWidth) * static_cast<std::size_t>(pictureHeight)) {}

    std::uint8_t colour(int x, int y) const { return colours[index(x, y)]; }
    void setColour(int x, int y, std::uint8_t colour) { colours[index(x, y)] = colour; }

    bool operator==(const ImagePicture&) const = default;

private:
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
    }
};

}  // namespace tambri
