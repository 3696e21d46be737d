/*
 * Keeps the page's canvas pixels: show draws everything when the size, shape, picture size or
 * border changed, and otherwise only the lines that differ from the last picture shown. Drawing
 * goes through the SharpScaler into the picture's rectangle, and the scaler writes 0x00RRGGBB, so
 * each drawn row is put into the canvas's byte order straight after. invalid_ is set by resize and
 * setShape and cleared by the next full draw.
 */
#include "hosts/browser/CanvasScreen.h"

#include <algorithm>
#include <cstring>

#include "picture/ShownScreen.h"

namespace tambri {

namespace {

constexpr std::uint32_t kOpaque = 0xFF000000;

// A pixel as the canvas keeps it: the bytes red, green, blue, alpha, in memory order.
constexpr std::uint32_t canvasPixel(std::uint32_t rgb) {
    // Swaps red and blue and sets alpha: 0x00123456 becomes 0xFF563412, whose bytes in
    // little-endian memory are 12 34 56 FF.
    return kOpaque | (rgb & 0x0000FF) << 16 | (rgb & 0x00FF00) | (rgb & 0xFF0000) >> 16;
}

}  // namespace

void CanvasScreen::resize(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    // An unchanged size keeps the drawn canvas.
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    canvas_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), kOpaque);
    invalid_ = true;
}

void CanvasScreen::setShape(PixelShape shape) {
    if (shape == shape_) return;
    shape_ = shape;
    invalid_ = true;
}

RowSpan CanvasScreen::show(const RgbImage& picture, Rgb border) {
    RowSpan changed;
    const bool samePicture = picture.width == shown_.width && picture.height == shown_.height;
    // A new border or a new picture size (a mode change) cannot be patched line by line.
    if (invalid_ || !samePicture || border != border_) {
        changed = drawAll(picture, border);
    } else if (const RowSpan lines = differingLines(shown_, picture); !lines.empty()) {
        changed = drawLines(picture, lines.first, lines.last);
    }
    shown_.width = picture.width;
    shown_.height = picture.height;
    // Kept so that the next show compares with what the canvas holds.
    shown_.rgb = picture.rgb;
    return changed;
}

std::optional<PicturePoint> CanvasScreen::pictureSpotAt(int x, int y) const {
    // place_ comes from the last full draw and may not fit a resized canvas.
    if (invalid_ || shown_.width == 0 || place_.width <= 0 || place_.height <= 0) return std::nullopt;
    return pixelAt(place_, PictureSize{shown_.width, shown_.height}, x, y);
}

RowSpan CanvasScreen::drawAll(const RgbImage& picture, Rgb border) {
    invalid_ = false;
    border_ = border;
    if (canvas_.empty()) return {};
    place_ = pictureRect(width_, height_, shape_);
    const std::uint32_t borderPixel = canvasPixel(static_cast<std::uint32_t>(border.red) << 16 |
                                                  static_cast<std::uint32_t>(border.green) << 8 | border.blue);
    // The border fills the whole canvas, and the picture then covers its rectangle.
    std::fill(canvas_.begin(), canvas_.end(), borderPixel);
    if (place_.width > 0 && place_.height > 0) {
        // Where the picture's top-left pixel lands in the row-major canvas: at (10, 5) on an
        // 800-pixel-wide canvas, 5 × 800 + 10 = 4010.
        const std::size_t offset =
            static_cast<std::size_t>(place_.y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(place_.x);
        const RowSpan rows = scaler_.draw(picture,
                                          0,
                                          picture.height - 1,
                                          place_.width,
                                          place_.height,
                                          std::span<std::uint32_t>(canvas_).subspan(offset),
                                          width_);
        toCanvasOrder(rows);
    }
    return {0, height_ - 1};
}

RowSpan CanvasScreen::drawLines(const RgbImage& picture, int firstLine, int lastLine) {
    if (canvas_.empty() || place_.width <= 0 || place_.height <= 0) return {};
    const std::size_t offset =
        static_cast<std::size_t>(place_.y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(place_.x);
    const RowSpan rows = scaler_.draw(picture,
                                      firstLine,
                                      lastLine,
                                      place_.width,
                                      place_.height,
                                      std::span<std::uint32_t>(canvas_).subspan(offset),
                                      width_);
    toCanvasOrder(rows);
    if (rows.empty()) return rows;
    // The scaler counts rows from the picture's top, and the page copies canvas rows.
    return {place_.y + rows.first, place_.y + rows.last};
}

void CanvasScreen::toCanvasOrder(RowSpan rows) {
    // Each row is turned once, after the scaler wrote it: turning it twice would swap red and blue
    // back.
    for (int row = rows.first; row <= rows.last; ++row) {
        std::uint32_t* pixel = canvas_.data() +
                               static_cast<std::size_t>(place_.y + row) * static_cast<std::size_t>(width_) +
                               static_cast<std::size_t>(place_.x);
        for (int x = 0; x < place_.width; ++x, ++pixel) *pixel = canvasPixel(*pixel);
    }
}

}  // namespace tambri
