#include "support/XScreen.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>

namespace tambri::testing {

std::optional<Rgb> screenPixel(const std::string& displayName, int x, int y) {
    Display* const display = XOpenDisplay(displayName.c_str());
    if (display == nullptr) return std::nullopt;
    std::optional<Rgb> colour;
    if (XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap)) {
        const unsigned long pixel = XGetPixel(image, 0, 0);
        colour = Rgb{static_cast<std::uint8_t>((pixel >> 16) & 0xFF),
                     static_cast<std::uint8_t>((pixel >> 8) & 0xFF),
                     static_cast<std::uint8_t>(pixel & 0xFF)};
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return colour;
}

}  // namespace tambri::testing
