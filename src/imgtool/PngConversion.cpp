#include "imgtool/PngConversion.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "image/ImageModel.h"
#include "picture/IndexedPng.h"
#include "picture/PngReader.h"

namespace tambri {

namespace {

constexpr int kScreenColours = 4;
constexpr int kOpaque = 255;

// Where pixel (x, y) of a picture `width` pixels wide lies in its rows, top row first.
std::size_t pixelOffset(int width, int x, int y) {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
}

std::string pixelNamed(int x, int y) { return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

void refuseSize(int width, int height) {
    if (width >= ImageModel::kMinimumWidth && width <= ImageModel::kMaximumWidth &&
        height >= ImageModel::kMinimumHeight && height <= ImageModel::kMaximumHeight) {
        return;
    }
    throw PngPictureProblem("the picture is " + std::to_string(width) + " x " + std::to_string(height) +
                            " pixels; an image is " + std::to_string(ImageModel::kMinimumWidth) + " to " +
                            std::to_string(ImageModel::kMaximumWidth) + " pixels wide and " +
                            std::to_string(ImageModel::kMinimumHeight) + " to " +
                            std::to_string(ImageModel::kMaximumHeight) + " high");
}

ImagePicture pictureByIndex(PngReader& reader) {
    const std::vector<std::uint8_t> indices = reader.readIndices();
    const auto entries = static_cast<int>(reader.palette().size());
    ImagePicture picture(reader.width(), reader.height());
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const std::uint8_t index = indices[pixelOffset(picture.width, x, y)];
            if (index >= entries) {
                throw PngPictureProblem(pixelNamed(x, y) + " has index " + std::to_string(index) +
                                        ", past the end of the PNG's palette of " + std::to_string(entries) +
                                        " colours");
            }
            picture.setColour(x, y, index);
        }
    }
    return picture;
}

// A pixel laid over the background with its alpha, rounded to the nearest value.
Rgb overBackground(const std::uint8_t* rgba, Rgb background) {
    const int alpha = rgba[3];
    if (alpha == kOpaque) return {rgba[0], rgba[1], rgba[2]};
    const auto blend = [alpha](int value, int under) {
        return static_cast<std::uint8_t>((value * alpha + under * (kOpaque - alpha) + kOpaque / 2) / kOpaque);
    };
    return {blend(rgba[0], background.red), blend(rgba[1], background.green), blend(rgba[2], background.blue)};
}

int distanceSquared(Rgb first, Rgb second) {
    const int red = first.red - second.red;
    const int green = first.green - second.green;
    const int blue = first.blue - second.blue;
    return red * red + green * green + blue * blue;
}

// The lowest colour number that shows `colour` (a background may show the same as a palette
// colour), or the nearest by distance in RGB, the lower number on a tie; -1 for none.
int screenColourOf(Rgb colour, const std::array<Rgb, 4>& shown, ColourMatching matching) {
    int best = -1;
    int bestDistance = 0;
    for (int candidate = 0; candidate < kScreenColours; ++candidate) {
        const int distance = distanceSquared(colour, shown[static_cast<std::size_t>(candidate)]);
        if (best < 0 || distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    if (bestDistance != 0 && matching == ColourMatching::Exact) return -1;
    return best;
}

ImagePicture pictureByColour(PngReader& reader, const ScreenColours& colours, ColourMatching matching) {
    const std::vector<std::uint8_t> rgba = reader.readRgba();
    const std::array<Rgb, 4> shown = colours.shown();
    ImagePicture picture(reader.width(), reader.height());
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const Rgb colour = overBackground(&rgba[pixelOffset(picture.width, x, y) * 4], shown[0]);
            const int screenColour = screenColourOf(colour, shown, matching);
            if (screenColour < 0) {
                std::string problem = pixelNamed(x, y) + " is " + hexColour(colour) + ", none of the colours of " +
                                      colours.described() + " (";
                for (int candidate = 0; candidate < kScreenColours; ++candidate) {
                    problem += (candidate == 0 ? "" : " ") + hexColour(shown[static_cast<std::size_t>(candidate)]);
                }
                throw UnmatchedColour(problem + ")");
            }
            picture.setColour(x, y, static_cast<std::uint8_t>(screenColour));
        }
    }
    return picture;
}

// Whether a PNG's pixels are taken by their palette index rather than by colour. A palette of at
// most four entries names the colour numbers by index (entry 0 is colour 0), unless every entry
// is one of the screen's colours in another order, as a program that sorts or rebuilds the
// palette writes it: then the colours themselves say which number each pixel has. A palette in
// the screen's own order, as this converter writes it, is taken by index, so that a colour the
// background shows twice keeps its number.
bool takenByIndex(const std::vector<Rgb>& palette, const std::array<Rgb, 4>& shown) {
    if (palette.empty() || palette.size() > kScreenColours) return false;
    bool inScreenOrder = true;
    bool allScreenColours = true;
    for (std::size_t entry = 0; entry < palette.size(); ++entry) {
        inScreenOrder = inScreenOrder && palette[entry] == shown[entry];
        allScreenColours = allScreenColours && std::find(shown.begin(), shown.end(), palette[entry]) != shown.end();
    }
    return inScreenOrder || !allScreenColours;
}

}  // namespace

std::string pictureAsPng(const ImagePicture& picture, const ScreenColours& colours, PngLayout layout) {
    const int pixelWidth = layout.pixelWidth();
    const int pixelHeight = layout.pixelHeight();
    const int width = picture.width * pixelWidth;
    const int height = picture.height * pixelHeight;
    std::vector<std::uint8_t> indices(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            indices[pixelOffset(width, x, y)] = picture.colour(x / pixelWidth, y / pixelHeight);
        }
    }
    const std::array<Rgb, 4> shown = colours.shown();
    return encodeIndexedPng(width, height, indices, shown);
}

ImagePicture pictureFromPng(std::string_view bytes, const ScreenColours& colours, ColourMatching matching) {
    PngReader reader(bytes);
    refuseSize(reader.width(), reader.height());
    return takenByIndex(reader.palette(), colours.shown()) ? pictureByIndex(reader)
                                                           : pictureByColour(reader, colours, matching);
}

}  // namespace tambri
