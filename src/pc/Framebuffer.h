#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace tambri {

// The 320 by 200 pixels of the graphics screen, each a colour 0 to 3, with the drawing
// operations of the graphics mode. Nothing here writes outside the pixel array, whatever the
// coordinates.
class Framebuffer {
public:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 200;

    void clear();  // every pixel to colour 0

    // Outside the screen: not drawn, and read as 0.
    void setPixel(int x, int y, int colour);
    int pixel(int x, int y) const;

    void line(int x1, int y1, int x2, int y2, int colour);  // both end points drawn
    void box(int x1, int y1, int x2, int y2, int colour);   // corners in any order
    void filledBox(int x1, int y1, int x2, int y2, int colour);
    // Fills the area around the seed that is bounded by pixels of `border` (or the screen's
    // edge) with `colour`. A seed of the border colour or off the screen fills nothing.
    void floodFill(int x, int y, int colour, int border);

    // Block form: see GraphicsScreen::capture. Throws Failure(IllegalFunctionCall) as it says.
    void capture(int x1, int y1, int x2, int y2, std::span<std::int16_t> buffer) const;
    void drawBlock(int x, int y, std::span<const std::int16_t> buffer);

    // Draws an 8 by 8 glyph at text cell (row, column), 1-based, 40-column layout.
    void drawGlyph(int row, int column, std::uint8_t character, int foreground, int background);
    // Moves text rows firstRow+1..lastRow (8 pixel rows each) up one text row and fills
    // lastRow with colour 0.
    void scrollTextRows(int firstRow, int lastRow);

    const std::array<std::uint8_t, kWidth * kHeight>& pixels() const { return pixels_; }

private:
    std::array<std::uint8_t, kWidth * kHeight> pixels_{};
};

}  // namespace tambri
