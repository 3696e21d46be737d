#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "picture/Rendering.h"

namespace tambri {

// The output rows a draw touched, first to last; empty when `first` > `last`.
struct RowSpan {
    int first = 0;
    int last = -1;
    bool empty() const { return first > last; }
    bool operator==(const RowSpan&) const = default;
};

// Blows a mode's picture up to any size the way a sharp monitor would show it. Each PC pixel
// becomes a block of whole output pixels; where a block's edge falls inside an output pixel,
// that pixel mixes the two colours in the shares they cover of it. So nothing is blurred, and
// no pixel is a column wider than its neighbour, as plain nearest-neighbour scaling at 2.5
// times would make it. Where the output is smaller than the source the nearest pixel is taken.
//
// The output pixels are 0x00RRGGBB.
//
// Keeps what it worked out for one pair of sizes, so that redrawing a few lines costs little.
class SharpScaler {
public:
    // Draws source lines `firstLine` to `lastLine` of `source`, scaled to `width` by `height`,
    // into `out` (row after row, `pitch_pixels` apart, the picture's top left at out[0]); only
    // the rows those lines cover are written. Returns them.
    RowSpan draw(const RgbImage& source, int firstLine, int lastLine, int width, int height,
                 std::span<std::uint32_t> out, int pitch_pixels);

private:
    // For each output pixel along one axis: the first source pixel it takes and, out of 256,
    // how much of it comes from that one; the rest comes from the next.
    struct AxisMap {
        int sourceSize = 0;
        int outputSize = 0;
        std::vector<int> first;
        std::vector<std::uint32_t> share;
    };
    static void prepare(AxisMap& map, int sourceSize, int outputSize);
    // One source line scaled across, into `row` (output width).
    void scaleAcross(const RgbImage& source, int line, std::uint32_t* row);

    AxisMap columns_;
    AxisMap rows_;
    std::vector<std::uint32_t> packed_;     // one source line, a pixel a word
    std::vector<std::uint32_t> lowerLine_;  // the next line scaled across, for rows that share two
};

// A whole picture scaled by SharpScaler, as an RGB image.
RgbImage scaledSharp(const RgbImage& source, int width, int height);

// The size of the large screenshot: a 320 by 200 pixel 5 wide and 6 high, the 4:3 of a monitor.
constexpr int kMonitorShotWidth = 1600;
constexpr int kMonitorShotHeight = 1200;

}  // namespace tambri
