/*
 * Draws a picture for a terminal, either in 24-bit ANSI colour through the screen's shown colours
 * or as plain digits.
 */
#include "imgtool/TerminalView.h"

namespace tambri {

namespace {

constexpr std::string_view kUpperHalfBlock = "\u2580";
constexpr std::string_view kDefaultBackground = "\x1b[49m";
constexpr std::string_view kReset = "\x1b[0m";

// `layer` 38 sets the foreground, 48 the background.
std::string colourCode(int layer, Rgb colour) {
    return "\x1b[" + std::to_string(layer) + ";2;" + std::to_string(colour.red) + ";" + std::to_string(colour.green) +
           ";" + std::to_string(colour.blue) + "m";
}

}  // namespace

std::string colourView(const ImagePicture& picture, const ScreenColours& colours) {
    constexpr int kForeground = 38;
    constexpr int kBackground = 48;
    const std::array<Rgb, 4> shown = colours.shown();
    std::string view;
    // Steps two pixel rows per text line: 30 rows give 15 lines, and 29 rows also give 15, the
    // last line's lower halves left on the terminal's default background.
    for (int y = 0; y < picture.height; y += 2) {
        for (int x = 0; x < picture.width; ++x) {
            view += colourCode(kForeground, shown[picture.colour(x, y)]);
            view += y + 1 < picture.height ? colourCode(kBackground, shown[picture.colour(x, y + 1)])
                                           : std::string(kDefaultBackground);
            view += kUpperHalfBlock;
        }
        // Resetting at each line's end leaves the terminal's colours as they were for whatever is
        // printed next.
        view += kReset;
        view += '\n';
    }
    return view;
}

std::string digitView(const ImagePicture& picture) {
    std::string view;
    for (int y = 0; y < picture.height; ++y) {
        // Colours 0 to 3 become the characters '0' to '3'.
        for (int x = 0; x < picture.width; ++x) view += static_cast<char>('0' + picture.colour(x, y));
        view += '\n';
    }
    return view;
}

}  // namespace tambri
