#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "picture/PictureLayout.h"
#include "picture/Rendering.h"
#include "picture/SharpScaler.h"

namespace tambri {

// The pixels of the page's canvas: the picture at the monitor's shape (or square pixels),
// centred, sharp at any size by the window's own SharpScaler, with the border round it. The
// canvas is as many pixels as the screen has device pixels, so nothing is scaled again by the
// browser. Like the window, it redraws only the lines that changed.
class CanvasScreen {
public:
    // The canvas's size in device pixels; the next show draws everything.
    void resize(int width, int height);
    void setShape(PixelShape shape);
    PixelShape shape() const { return shape_; }

    // Draws `picture` (a mode at its own resolution) with the border in `border`. Returns the
    // canvas rows that changed, for the page to copy; empty if none did.
    RowSpan show(const RgbImage& picture, Rgb border);

    // Four bytes a pixel, red, green, blue and alpha, rows top first: what the canvas's
    // ImageData holds.
    std::span<const std::uint32_t> pixels() const { return canvas_; }
    int width() const { return width_; }
    int height() const { return height_; }
    PictureRect place() const { return place_; }
    // The pixel of the shown picture, at its own resolution, that canvas pixel (x, y) shows;
    // nullopt for the border, or before anything has been drawn at the canvas's size.
    std::optional<PicturePoint> pictureSpotAt(int x, int y) const;

private:
    RowSpan drawAll(const RgbImage& picture, Rgb border);
    RowSpan drawLines(const RgbImage& picture, int firstLine, int lastLine);
    // SharpScaler's 0x00RRGGBB turned into the canvas's bytes, for the picture's part of `rows`.
    void toCanvasOrder(RowSpan rows);

    int width_ = 0;
    int height_ = 0;
    PixelShape shape_ = PixelShape::Monitor;
    std::vector<std::uint32_t> canvas_;
    SharpScaler scaler_;
    PictureRect place_;
    RgbImage shown_;
    Rgb border_;
    bool invalid_ = true;
};

}  // namespace tambri
