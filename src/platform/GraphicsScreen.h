#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace tambri {

// The CGA-compatible 320 by 200 four-colour graphics mode and the tone service. x grows to
// the right, y downwards, from (0, 0). Colours are 0 to 3; a larger value is taken modulo 4,
// the two bits a pixel holds. Text written through Console in this mode is drawn in 8 by 8
// cells, 40 columns by 25 rows, in colour 3 on colour 0.
class GraphicsScreen {
public:
    virtual ~GraphicsScreen() = default;

    // Enters the graphics mode with 40-column text; the screen is cleared, also when the
    // mode is already in force.
    virtual void enterGraphicsMode() = 0;
    // Colour 0 shows PC colour `background` (0 to 15); `palette` 0 shows colours 1 to 3 as
    // green, red, brown, palette 1 as cyan, magenta, light grey. Takes effect at once on the
    // whole screen.
    virtual void applyColours(int background, int palette) = 0;

    // Pixels outside the screen are not drawn; reading one gives 0.
    virtual void setPixel(int x, int y, int colour) = 0;
    virtual int pixel(int x, int y) const = 0;
    virtual void line(int x1, int y1, int x2, int y2, int colour) = 0;
    virtual void box(int x1, int y1, int x2, int y2, int colour) = 0;
    virtual void filledBox(int x1, int y1, int x2, int y2, int colour) = 0;
    // Fills from the seed outwards with `colour` up to pixels of `border`.
    virtual void floodFill(int x, int y, int colour, int border) = 0;

    // Captures the rectangle into the block form: word 0 the width in bits (2 a pixel),
    // word 1 the height, then the rows' bytes, four pixels a byte with the leftmost in the
    // highest bits, two bytes a word with the first in the low half. Words past the block
    // are left as they are. Fails with IllegalFunctionCall if the rectangle is not wholly on
    // the screen or the buffer is too small.
    virtual void capture(int x1, int y1, int x2, int y2, std::span<std::int16_t> buffer) = 0;
    // Draws a block with its top-left corner at (x, y), each pixel taking its stored colour.
    // Fails with IllegalFunctionCall if the block would not lie wholly on the screen or its
    // size is not a whole number of pixels or is longer than the buffer.
    virtual void drawBlock(int x, int y, std::span<const std::int16_t> buffer) = 0;

    // Plays a music string: MF/MB foreground or background, On octave (octave 3 begins at
    // middle C), notes A to G with an optional #, + or - and an optional length, Pn rests,
    // Ln default length, Tn tempo (120 to start). Letters in either case. Fails with
    // IllegalFunctionCall on a string it cannot read.
    virtual void play(std::string_view music) = 0;
};

}  // namespace tambri
