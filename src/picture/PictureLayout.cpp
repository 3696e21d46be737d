#include "picture/PictureLayout.h"

#include <algorithm>

namespace tambri {

namespace {

// Width to height of the whole picture.
struct Aspect {
    int width;
    int height;
};

constexpr Aspect aspectOf(PixelShape shape) { return shape == PixelShape::Monitor ? Aspect{4, 3} : Aspect{16, 10}; }

// The width that goes with `height`, rounded to the nearest whole pixel.
int widthFor(int height, PixelShape shape) {
    const Aspect aspect = aspectOf(shape);
    return (2 * height * aspect.width + aspect.height) / (2 * aspect.height);
}

// The height that goes with `width`, rounded to the nearest whole pixel.
int heightFor(int width, PixelShape shape) {
    const Aspect aspect = aspectOf(shape);
    return (2 * width * aspect.height + aspect.width) / (2 * aspect.width);
}

}  // namespace

PictureSize pictureSize(int scale, PixelShape shape) {
    const int height = kPcLines * scale;
    return {widthFor(height, shape), height};
}

PictureSize smallestPicture(PixelShape shape) { return {kNarrowestPicture, heightFor(kNarrowestPicture, shape)}; }

int smallestWholeScale(PixelShape shape) {
    int scale = 1;
    while (pictureSize(scale, shape).width < kNarrowestPicture) ++scale;
    return scale;
}

PictureSize openingPicture(int scale, PixelShape shape) {
    return scale >= smallestWholeScale(shape) ? pictureSize(scale, shape) : smallestPicture(shape);
}

PictureSize windowSizeFor(int scale, PixelShape shape) {
    const PictureSize picture = openingPicture(scale, shape);
    // The border is as many lines as the picture has rows a line, rounded.
    const int border = 2 * ((kBorderLines * picture.height + kPcLines / 2) / kPcLines);
    return {picture.width + border, picture.height + border};
}

int scaleFitting(int wanted, int width, int height, PixelShape shape) {
    for (int scale = wanted; scale >= smallestWholeScale(shape); --scale) {
        const PictureSize size = windowSizeFor(scale, shape);
        if (size.width <= width && size.height <= height) return scale;
    }
    return 1;
}

PictureRect pictureRect(int width, int height, PixelShape shape) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    PictureSize size{};
    for (int scale = height / kPcLines; scale >= smallestWholeScale(shape) && size.width == 0; --scale) {
        if (pictureSize(scale, shape).width <= width) size = pictureSize(scale, shape);
    }
    const PictureSize smallest = smallestPicture(shape);
    if (size.width == 0 && smallest.width <= width && smallest.height <= height) size = smallest;
    if (size.width == 0) {
        // Too small to keep every column: the shape is kept, the columns and lines shared out.
        size = {width, heightFor(width, shape)};
        if (size.height > height) size = {widthFor(height, shape), height};
        size = {std::min(size.width, width), std::min(size.height, height)};
    }
    return {(width - size.width) / 2, (height - size.height) / 2, size.width, size.height};
}

std::optional<PicturePoint> pixelAt(PictureRect place, PictureSize picture, int x, int y) {
    if (x < place.x || y < place.y || x >= place.x + place.width || y >= place.y + place.height) return std::nullopt;
    // Each picture pixel covers the output from its own left edge to the next one's, as the
    // scaler lays them out.
    const auto across = static_cast<long long>(x - place.x) * picture.width / place.width;
    const auto down = static_cast<long long>(y - place.y) * picture.height / place.height;
    return PicturePoint{static_cast<int>(across), static_cast<int>(down)};
}

}  // namespace tambri
