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

PictureSize windowSizeFor(int scale, PixelShape shape) {
    const PictureSize picture = pictureSize(scale, shape);
    const int border = 2 * kBorderLines * scale;
    return {picture.width + border, picture.height + border};
}

int scaleFitting(int wanted, int width, int height, PixelShape shape) {
    for (int scale = wanted; scale > 1; --scale) {
        const PictureSize size = windowSizeFor(scale, shape);
        if (size.width <= width && size.height <= height) return scale;
    }
    return 1;
}

PictureRect pictureRect(int width, int height, PixelShape shape) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    PictureSize size{};
    for (int scale = height / kPcLines; scale >= 1 && size.width == 0; --scale) {
        if (pictureSize(scale, shape).width <= width) size = pictureSize(scale, shape);
    }
    if (size.width == 0) {
        // Too small for whole lines: the shape is kept, the lines are shared out unevenly.
        size = {width, heightFor(width, shape)};
        if (size.height > height) size = {widthFor(height, shape), height};
        size = {std::min(size.width, width), std::min(size.height, height)};
    }
    return {(width - size.width) / 2, (height - size.height) / 2, size.width, size.height};
}

}  // namespace tambri
