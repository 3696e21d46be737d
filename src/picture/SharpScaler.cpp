/*
 * Scales an RGB image into 32-bit 0xRRGGBB output pixels while keeping edges sharp. Each output
 * pixel takes one source pixel, or blends two neighbours where a source pixel's edge falls inside
 * it. prepare builds a map for each axis, holding for every output position the first source index
 * and its share out of 256; columns_ and rows_ keep these maps until the sizes change. draw scales
 * each output row across with scaleAcross, blends it with the next line's row when its row share
 * is partial, and copies the row above when both take the same lines alike. Rows whose lines fall
 * outside firstLine..lastLine are left untouched, and the run of rows written is returned.
 * scaledSharp draws a whole image and unpacks it back into RGB bytes.
 */
#include "picture/SharpScaler.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace tambri {

namespace {

// A share of 256 means the whole of the first pixel and nothing of the second.
constexpr std::uint32_t kWhole = 256;

// `share` out of 256 of `first` and the rest of `second`, each channel rounded; red and blue
// are worked out together, their products kept apart by the green byte between them.
constexpr std::uint32_t mix(std::uint32_t first, std::uint32_t second, std::uint32_t share) {
    const std::uint32_t rest = kWhole - share;
    // The two shares add up to 256, so each sum stays below 2^32. Mixing 0xFF0000 and 0x0000FF at
    // share 128 gives 0x800080.
    const std::uint32_t redBlue = ((first & 0xFF00FF) * share + (second & 0xFF00FF) * rest + 0x800080) >> 8;
    const std::uint32_t green = ((first & 0x00FF00) * share + (second & 0x00FF00) * rest + 0x008000) >> 8;
    return (redBlue & 0xFF00FF) | (green & 0x00FF00);
}

}  // namespace

void SharpScaler::prepare(AxisMap& map, int sourceSize, int outputSize) {
    // The map is kept between draws and rebuilt only when either size changes.
    if (map.sourceSize == sourceSize && map.outputSize == outputSize) return;
    map.sourceSize = sourceSize;
    map.outputSize = outputSize;
    map.first.assign(static_cast<std::size_t>(outputSize), 0);
    map.share.assign(static_cast<std::size_t>(outputSize), kWhole);
    for (int output = 0; output < outputSize; ++output) {
        int first = 0;
        std::uint32_t share = kWhole;
        if (outputSize >= sourceSize) {
            // The output pixel covers [start, start + sourceSize) in units of 1/outputSize of a
            // source pixel, which is never more than one source pixel: at most one edge inside.
            const long long start = static_cast<long long>(output) * sourceSize;
            first = static_cast<int>(start / outputSize);
            const long long edge = static_cast<long long>(first + 1) * outputSize;
            if (start + sourceSize > edge) {
                share = static_cast<std::uint32_t>(((edge - start) * kWhole + sourceSize / 2) / sourceSize);
            }
        } else {
            // Smaller than the source: the pixel under the output pixel's centre.
            first = static_cast<int>((2LL * output + 1) * sourceSize / (2LL * outputSize));
        }
        // The last source pixel is always taken whole, so first + 1 is never read past the end of
        // a line.
        if (first >= sourceSize - 1) {
            first = sourceSize - 1;
            share = kWhole;
        }
        map.first[static_cast<std::size_t>(output)] = first;
        map.share[static_cast<std::size_t>(output)] = share;
    }
}

void SharpScaler::scaleAcross(const RgbImage& source, int line, std::uint32_t* row) {
    const std::uint8_t* rgb =
        source.rgb.data() + static_cast<std::size_t>(line) * static_cast<std::size_t>(source.width) * 3;
    // The line is packed into 0xRRGGBB words once, so that mix can work on whole pixels.
    packed_.resize(static_cast<std::size_t>(source.width));
    for (std::size_t x = 0; x < packed_.size(); ++x, rgb += 3) {
        packed_[x] = static_cast<std::uint32_t>(rgb[0]) << 16 | static_cast<std::uint32_t>(rgb[1]) << 8 | rgb[2];
    }
    for (std::size_t column = 0; column < columns_.first.size(); ++column) {
        const auto x = static_cast<std::size_t>(columns_.first[column]);
        const std::uint32_t share = columns_.share[column];
        row[column] = share == kWhole ? packed_[x] : mix(packed_[x], packed_[x + 1], share);
    }
}

RowSpan SharpScaler::draw(const RgbImage& source, int firstLine, int lastLine, int width, int height,
                          std::span<std::uint32_t> out, int pitch_pixels) {
    RowSpan drawn;
    if (width <= 0 || height <= 0 || source.width <= 0 || source.height <= 0) return drawn;
    // The output must hold height rows spaced pitch_pixels apart, and the last row needs only
    // width pixels. For example, 480 rows of 640 at a pitch of 704 need 479 * 704 + 640 pixels.
    if (pitch_pixels < width ||
        out.size() < static_cast<std::size_t>(height - 1) * static_cast<std::size_t>(pitch_pixels) +
                         static_cast<std::size_t>(width)) {
        throw std::invalid_argument("SharpScaler: the output is smaller than the picture");
    }
    prepare(columns_, source.width, width);
    prepare(rows_, source.height, height);
    firstLine = std::max(firstLine, 0);
    lastLine = std::min(lastLine, source.height - 1);

    const std::uint32_t* previous = nullptr;
    for (int outputRow = 0; outputRow < height; ++outputRow) {
        const int line = rows_.first[static_cast<std::size_t>(outputRow)];
        const std::uint32_t share = rows_.share[static_cast<std::size_t>(outputRow)];
        // A row with a partial share also takes the next line, so it is redrawn when either of its
        // lines lies in the band.
        const int lastTaken = share < kWhole ? line + 1 : line;
        if (lastTaken < firstLine || line > lastLine) {
            // A skipped row keeps its old pixels, so the row after it must not be copied from it.
            previous = nullptr;
            continue;
        }
        std::uint32_t* row = out.data() + static_cast<std::size_t>(outputRow) * static_cast<std::size_t>(pitch_pixels);
        // Rows that take the same lines in the same shares are alike: most rows, when the
        // scale is whole, are copies of the one above.
        if (previous != nullptr && rows_.first[static_cast<std::size_t>(outputRow - 1)] == line &&
            rows_.share[static_cast<std::size_t>(outputRow - 1)] == share) {
            std::memcpy(row, previous, static_cast<std::size_t>(width) * sizeof(std::uint32_t));
        } else {
            scaleAcross(source, line, row);
            // The row blends its share of the upper line's scaled pixels with the rest from the
            // lower line's.
            if (share < kWhole) {
                lowerLine_.resize(static_cast<std::size_t>(width));
                scaleAcross(source, line + 1, lowerLine_.data());
                for (std::size_t column = 0; column < lowerLine_.size(); ++column) {
                    row[column] = mix(row[column], lowerLine_[column], share);
                }
            }
        }
        previous = row;
        // Source lines never decrease as output rows go down, so the drawn rows form one unbroken
        // run from first to last.
        if (drawn.empty()) drawn.first = outputRow;
        drawn.last = outputRow;
    }
    return drawn;
}

RgbImage scaledSharp(const RgbImage& source, int width, int height) {
    // The pitch equals the width, so this buffer is exactly the size draw checks for.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    SharpScaler scaler;
    scaler.draw(source, 0, source.height - 1, width, height, pixels, width);
    RgbImage image;
    image.width = width;
    image.height = height;
    image.rgb.resize(pixels.size() * 3);
    for (std::size_t index = 0; index < pixels.size(); ++index) {
        // Unpacks each 0xRRGGBB word back into red, green and blue bytes.
        image.rgb[index * 3] = static_cast<std::uint8_t>(pixels[index] >> 16);
        image.rgb[index * 3 + 1] = static_cast<std::uint8_t>(pixels[index] >> 8);
        image.rgb[index * 3 + 2] = static_cast<std::uint8_t>(pixels[index]);
    }
    return image;
}

}  // namespace tambri
