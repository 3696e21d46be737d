/*
 * Sizes the window for a whole-number scale and picks the largest scale that fits a screen. It
 * also centres the picture in a window, shrinking it with its shape kept when the scale will not
 * fit.
 */
#include "hosts/window/PictureLayout.h"

#include <algorithm>

namespace tambri {

WindowSize windowSizeFor(int scale) {
    return {(kPictureWidth + 2 * kBorder) * scale, (kPictureHeight + 2 * kBorder) * scale};
}

int scaleFitting(int wanted, int width, int height) {
    for (int scale = wanted; scale > 1; --scale) {
        const WindowSize size = windowSizeFor(scale);
        if (size.width <= width && size.height <= height) return scale;
    }
    // Scale 1 is returned even when it does not fit.
    return 1;
}

PictureRect pictureRect(int width, int height, int scale) {
    int pictureWidth = kPictureWidth * scale;
    int pictureHeight = kPictureHeight * scale;
    if (pictureWidth > width || pictureHeight > height) {
        // Compare width * 400 with height * 640 in whole numbers to keep the shape exactly.
        if (static_cast<long long>(width) * kPictureHeight <= static_cast<long long>(height) * kPictureWidth) {
            // For a 640 by 400 picture in a 1000 by 700 window: 1000*400 = 400000 is at most
            // 700*640 = 448000, so width limits, giving 1000 by 625 at (0, 37).
            pictureWidth = width;
            pictureHeight = width * kPictureHeight / kPictureWidth;
        } else {
            pictureHeight = height;
            pictureWidth = height * kPictureWidth / kPictureHeight;
        }
    }
    pictureWidth = std::max(pictureWidth, 0);
    pictureHeight = std::max(pictureHeight, 0);
    return {(width - pictureWidth) / 2, (height - pictureHeight) / 2, pictureWidth, pictureHeight};
}

}  // namespace tambri
