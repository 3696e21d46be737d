#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "imgtool/ImagePicture.h"
#include "imgtool/ScreenColours.h"

namespace tambri {

// How large a picture's pixels are drawn in the PNG: `scale` times, and with `aspect` each
// pixel 5 wide and 6 high, the shape a pixel of the 320 x 200 screen has on a 4:3 display.
struct PngLayout {
    static constexpr int kLargestScale = 32;
    static constexpr int kAspectWidth = 5;
    static constexpr int kAspectHeight = 6;

    int scale = 1;
    bool aspect = false;

    int pixelWidth() const { return scale * (aspect ? kAspectWidth : 1); }
    int pixelHeight() const { return scale * (aspect ? kAspectHeight : 1); }
};

// A PNG the image maker cannot take, with what is wrong.
class PngPictureProblem : public std::runtime_error {
public:
    explicit PngPictureProblem(const std::string& problem) : std::runtime_error(problem) {}
};

// A pixel of none of the screen's colours, with colours matched exactly: matching the nearest
// would take it. Each front end says how to ask for that in its own words.
class UnmatchedColour : public PngPictureProblem {
public:
    using PngPictureProblem::PngPictureProblem;
};

// How a colour that is none of the screen's four is taken.
enum class ColourMatching {
    Exact,    // refused
    Nearest,  // the nearest of the four
};

// An indexed PNG whose palette holds the four colours as the screen shows them, in order, so
// that the colour numbers survive as the pixels' indices.
std::string pictureAsPng(const ImagePicture& picture, const ScreenColours& colours, PngLayout layout);

// The picture in a PNG: a PNG with a palette of at most four colours by its indices (unless
// every entry is a screen colour, in another order than the screen's), any other by its pixels'
// colours, each the screen colour it equals (or the nearest). A pixel that is
// not wholly opaque is first laid over colour 0, the background, as on the screen. Throws
// PngError for a file that is no PNG or does not decode, and PngPictureProblem for a picture
// outside 2 to 40 by 2 to 30 pixels or with a pixel that has no colour of the screen.
ImagePicture pictureFromPng(std::string_view bytes, const ScreenColours& colours, ColourMatching matching);

}  // namespace tambri
