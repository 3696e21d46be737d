/*
 * Reads pixels back from the root window of an X display through Xlib, so a test can check what
 * actually appears on screen. Each call opens its own connection and fetches the region as a
 * ZPixmap image. It frees the image and closes the display before returning. nullopt means the
 * display could not be opened or XGetImage failed.
 */
#include "support/XScreen.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstddef>
#include <cstdint>

namespace tambri::testing {

std::optional<Rgb> screenPixel(const std::string& displayName, int x, int y) {
    Display* const display = XOpenDisplay(displayName.c_str());
    if (display == nullptr) return std::nullopt;
    std::optional<Rgb> colour;
    if (XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap)) {
        // Bits 16 to 23 of the pixel value are taken as red, 8 to 15 as green and 0 to 7 as blue.
        const unsigned long pixel = XGetPixel(image, 0, 0);
        colour = Rgb{static_cast<std::uint8_t>((pixel >> 16) & 0xFF),
                     static_cast<std::uint8_t>((pixel >> 8) & 0xFF),
                     static_cast<std::uint8_t>(pixel & 0xFF)};
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return colour;
}

std::optional<RgbImage> screenArea(const std::string& displayName, int x, int y, int width, int height) {
    Display* const display = XOpenDisplay(displayName.c_str());
    if (display == nullptr) return std::nullopt;
    std::optional<RgbImage> area;
    if (XImage* image = XGetImage(display,
                                  DefaultRootWindow(display),
                                  x,
                                  y,
                                  static_cast<unsigned>(width),
                                  static_cast<unsigned>(height),
                                  AllPlanes,
                                  ZPixmap)) {
        area.emplace();
        area->width = width;
        area->height = height;
        // Row by row and three bytes per pixel, red first, so a 2 by 1 area takes 6 bytes.
        area->rgb.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
        for (int row = 0; row < height; ++row) {
            for (int column = 0; column < width; ++column) {
                // XGetPixel takes x first, so column comes before row.
                const unsigned long pixel = XGetPixel(image, column, row);
                area->rgb.push_back(static_cast<std::uint8_t>((pixel >> 16) & 0xFF));
                area->rgb.push_back(static_cast<std::uint8_t>((pixel >> 8) & 0xFF));
                area->rgb.push_back(static_cast<std::uint8_t>(pixel & 0xFF));
            }
        }
        // The image is freed before the display it came from is closed.
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return area;
}

}  // namespace tambri::testing
