/*
 * Turns the display state into an RGB picture at the mode's own resolution. In text mode each cell
 * becomes an 8 by 8 glyph from the font, in its foreground and background colours. In graphics
 * mode each 2-bit pixel is looked up among the four colours that the background and palette
 * select. renderDisplay picks between the two by mode. cgaColour and graphicsColour map PC colour
 * numbers onto the fixed CGA colour table, and borderColour gives the colour around the picture.
 */
#include "picture/Rendering.h"

#include <array>

#include "pc/Font8x8.h"

namespace tambri {

namespace {

// What the CGA's RGBI output looks like on its monitor: two thirds intensity for a colour
// bit, one third added by the intensity bit, and dark yellow turned into brown.
constexpr std::array<Rgb, 16> kCgaColours = {{
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0xAA},
    {0x00, 0xAA, 0x00},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00},
    {0xAA, 0x00, 0xAA},
    {0xAA, 0x55, 0x00},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xFF},
    {0x55, 0xFF, 0x55},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0x55},
    {0xFF, 0xFF, 0xFF},
}};

// The PC colours that pixel colours 1 to 3 show under each palette.
constexpr std::array<std::array<int, 3>, 2> kPaletteColours = {{
    {2, 4, 6},  // green, red, brown
    {3, 5, 7},  // cyan, magenta, light grey
}};

// A glyph is 8 by 8 pixels, so each cell is 8 pixels wide and the font holds 8 bytes for each
// character.
constexpr int kGlyphSize = 8;

// Pixels take 3 bytes each, red first. At width 640, pixel (1, 2) starts at byte (2 * 640 + 1) * 3
// = 3843. x and y must lie inside the image.
void put(RgbImage& out, int x, int y, Rgb colour) {
    const std::size_t at =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width) + static_cast<std::size_t>(x)) * 3;
    out.rgb[at] = colour.red;
    out.rgb[at + 1] = colour.green;
    out.rgb[at + 2] = colour.blue;
}

// The buffer is resized but not cleared, so each renderer must write every pixel it covers.
void resize(RgbImage& out, int width, int height) {
    out.width = width;
    out.height = height;
    out.rgb.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
}

void renderText(const TextLayer& text, RgbImage& out) {
    const auto& glyphs = font8x8();
    const int columns = text.columns();
    // 80 columns give 640 by 200 pixels, 40 columns give 320 by 200.
    resize(out, columns * kGlyphSize, TextLayer::kRows * kGlyphSize);
    for (int row = 1; row <= TextLayer::kRows; ++row) {
        for (int column = 1; column <= columns; ++column) {
            const TextCell cell = text.cell(row, column);
            // The attribute's top bit would blink on the PC; it is shown steady.
            const Rgb foreground = cgaColour(cell.attribute & 0x0F);
            // Only bits 4 to 6 pick the background, so attribute 0x9E shows yellow on blue just as
            // 0x1E does.
            const Rgb background = cgaColour((cell.attribute >> 4) & 0x07);
            // Each character's glyph is 8 consecutive bytes, one per pixel row, so character 65
            // starts at byte 520.
            const std::size_t glyph = static_cast<std::size_t>(cell.character) * kGlyphSize;
            for (int glyphRow = 0; glyphRow < kGlyphSize; ++glyphRow) {
                const std::uint8_t bits = glyphs[glyph + static_cast<std::size_t>(glyphRow)];
                for (int bit = 0; bit < kGlyphSize; ++bit) {
                    // The top bit of a row byte is the leftmost pixel: bit 0 tests 0x80 and bit 7
                    // tests 0x01.
                    const bool set = (bits & (0x80 >> bit)) != 0;
                    put(out,
                        (column - 1) * kGlyphSize + bit,
                        (row - 1) * kGlyphSize + glyphRow,
                        set ? foreground : background);
                }
            }
        }
    }
}

void renderGraphics(const DisplayState& display, RgbImage& out) {
    resize(out, Framebuffer::kWidth, Framebuffer::kHeight);
    std::array<Rgb, 4> shown{};
    // The four colours are worked out once, so each pixel below is a table lookup.
    for (int pixel = 0; pixel < 4; ++pixel) shown[pixel] = graphicsColour(pixel, display.background, display.palette);
    const auto& pixels = display.pixels.pixels();
    for (std::size_t index = 0; index < pixels.size(); ++index) {
        // Only the low two bits of a stored pixel count.
        const Rgb colour = shown[pixels[index] & 3];
        out.rgb[index * 3] = colour.red;
        out.rgb[index * 3 + 1] = colour.green;
        out.rgb[index * 3 + 2] = colour.blue;
    }
}

}  // namespace

// Only the low four bits are used, so 16 gives colour 0 and -1 gives colour 15.
Rgb cgaColour(int index) { return kCgaColours[static_cast<std::size_t>(index & 0x0F)]; }

// Colour 0 shows the background, which can be any of the 16 colours. Colours 1 to 3 come from the
// palette's row, so pixel 2 under palette 1 shows colour 5, magenta.
Rgb graphicsColour(int pixel, int background, int palette) {
    const int colour = pixel & 3;
    if (colour == 0) return cgaColour(background);
    return cgaColour(kPaletteColours[static_cast<std::size_t>(palette & 1)][static_cast<std::size_t>(colour - 1)]);
}

void renderDisplay(const DisplayState& display, RgbImage& out) {
    if (display.mode == ScreenMode::Graphics) {
        renderGraphics(display, out);
    } else {
        renderText(display.text, out);
    }
}

Rgb borderColour(const DisplayState& display) {
    // In text mode the border is always black.
    return display.mode == ScreenMode::Graphics ? cgaColour(display.background) : cgaColour(0);
}

}  // namespace tambri
