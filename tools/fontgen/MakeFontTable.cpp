// Converts an 8-pixel-high console font (PSF1 or PSF2, gzip'ed) into the C++ table behind
// tambri::font8x8(): the 256 glyphs of code page 437, found through the font's Unicode table.
//
//   tambri-make-font <font.psf.gz> <out.cpp>

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "pc/Cp437.h"

namespace {

constexpr int kGlyphHeight = 8;
constexpr int kCodes = 256;

using Glyph = std::array<std::uint8_t, kGlyphHeight>;
using GlyphArt = std::array<const char*, kGlyphHeight>;  // '#' a lit pixel, '.' a dark one

// Glyphs drawn here, top row first. They take precedence over the console font: it has no
// glyph for the first seven, and shows the others as different characters (its triangles
// are arrows, its double box lines single ones, its Greek letters pieces of boxes), where the
// PC showed each character its own shape. Box lines keep the font's geometry: a single line
// is columns 3 and 4 or row 4; a double one columns 1-2 and 5-6 or rows 3 and 5.
const std::map<char32_t, GlyphArt> kDrawnGlyphs = {
    // Missing from the font.
    {U'►', {"#.......", "###.....", "#####...", "#######.", "#####...", "###.....", "#.......", "........"}},
    {U'◄', {"......#.", "....###.", "..#####.", "#######.", "..#####.", "....###.", "......#.", "........"}},
    {U'₧', {"###.....", "#..#....", "#..#.#..", "###.###.", "#....#..", "#....#..", "#.....##", "........"}},
    {U'⌐', {"........", "........", "........", "#######.", "##......", "##......", "........", "........"}},
    {U'∞', {"........", "........", ".##.##..", "#..#..#.", "#..#..#.", ".##.##..", "........", "........"}},
    {U'∩', {"........", ".####...", "##..##..", "##..##..", "##..##..", "##..##..", "##..##..", "........"}},
    {U'≡', {"........", "######..", "........", "######..", "........", "######..", "........", "........"}},
    // Solid triangles.
    {U'▲', {"........", "...##...", "..####..", "..####..", ".######.", ".######.", "########", "........"}},
    {U'▼', {"........", "########", ".######.", ".######.", "..####..", "..####..", "...##...", "........"}},
    // Greek letters.
    {U'α', {"........", "........", ".###.##.", "##.###..", "##..#...", "##.###..", ".###.##.", "........"}},
    {U'Γ', {"#######.", "##...##.", "##......", "##......", "##......", "##......", "##......", "........"}},
    {U'π', {"........", "#######.", ".##.##..", ".##.##..", ".##.##..", ".##.##..", ".##.##..", "........"}},
    {U'Σ', {"#######.", "##...##.", ".##.....", "..##....", ".##.....", "##...##.", "#######.", "........"}},
    {U'σ', {"........", "........", ".######.", "##.##...", "##.##...", "##.##...", ".###....", "........"}},
    {U'τ', {"........", "........", ".######.", "#..##...", "...##...", "...##...", "....##..", "........"}},
    {U'Φ', {".######.", "...##...", "..####..", ".##..##.", ".##..##.", "..####..", "...##...", ".######."}},
    {U'Θ', {"..###...", ".##.##..", "##...##.", "#######.", "##...##.", ".##.##..", "..###...", "........"}},
    {U'Ω', {"..###...", ".##.##..", "##...##.", "##...##.", ".##.##..", ".##.##..", "###.###.", "........"}},
    {U'δ', {"..####..", ".##.....", "..##....", ".#####..", "##..##..", "##..##..", ".####...", "........"}},
    {U'φ', {"........", "......##", ".######.", "##..####", "##.##.##", "####..##", ".######.", "##......"}},
    {U'ε', {"........", "........", "..####..", ".##.....", ".#####..", ".##.....", "..####..", "........"}},
    // Box lines with a double part.
    {U'║', {".##..##.", ".##..##.", ".##..##.", ".##..##.", ".##..##.", ".##..##.", ".##..##.", ".##..##."}},
    {U'═', {"........", "........", "........", "########", "........", "########", "........", "........"}},
    {U'╔', {"........", "........", "........", ".#######", ".##.....", ".##..###", ".##..##.", ".##..##."}},
    {U'╗', {"........", "........", "........", "#######.", ".....##.", "###..##.", ".##..##.", ".##..##."}},
    {U'╚', {".##..##.", ".##..##.", ".##..##.", ".##..###", ".##.....", ".#######", "........", "........"}},
    {U'╝', {".##..##.", ".##..##.", ".##..##.", "###..##.", ".....##.", "#######.", "........", "........"}},
    {U'╣', {".##..##.", ".##..##.", ".##..##.", "###..##.", ".....##.", "###..##.", ".##..##.", ".##..##."}},
    {U'╠', {".##..##.", ".##..##.", ".##..##.", ".##..###", ".##.....", ".##..###", ".##..##.", ".##..##."}},
    {U'╦', {"........", "........", "........", "########", "........", "###..###", ".##..##.", ".##..##."}},
    {U'╩', {".##..##.", ".##..##.", ".##..##.", "###..###", "........", "########", "........", "........"}},
    {U'╬', {".##..##.", ".##..##.", ".##..##.", "###..###", "........", "###..###", ".##..##.", ".##..##."}},
    {U'╡', {"...##...", "...##...", "...##...", "#####...", "...##...", "#####...", "...##...", "...##..."}},
    {U'╞', {"...##...", "...##...", "...##...", "...#####", "...##...", "...#####", "...##...", "...##..."}},
    {U'╕', {"........", "........", "........", "#####...", "...##...", "#####...", "...##...", "...##..."}},
    {U'╒', {"........", "........", "........", "...#####", "...##...", "...#####", "...##...", "...##..."}},
    {U'╛', {"...##...", "...##...", "...##...", "#####...", "...##...", "#####...", "........", "........"}},
    {U'╘', {"...##...", "...##...", "...##...", "...#####", "...##...", "...#####", "........", "........"}},
    {U'╧', {"...##...", "...##...", "...##...", "########", "........", "########", "........", "........"}},
    {U'╤', {"........", "........", "........", "########", "........", "########", "...##...", "...##..."}},
    {U'╪', {"...##...", "...##...", "...##...", "########", "...##...", "########", "...##...", "...##..."}},
    {U'╢', {".##..##.", ".##..##.", ".##..##.", ".##..##.", "###..##.", ".##..##.", ".##..##.", ".##..##."}},
    {U'╟', {".##..##.", ".##..##.", ".##..##.", ".##..##.", ".##..###", ".##..##.", ".##..##.", ".##..##."}},
    {U'╖', {"........", "........", "........", "........", "#######.", ".##..##.", ".##..##.", ".##..##."}},
    {U'╓', {"........", "........", "........", "........", ".#######", ".##..##.", ".##..##.", ".##..##."}},
    {U'╜', {".##..##.", ".##..##.", ".##..##.", ".##..##.", "#######.", "........", "........", "........"}},
    {U'╙', {".##..##.", ".##..##.", ".##..##.", ".##..##.", ".#######", "........", "........", "........"}},
    {U'╨', {".##..##.", ".##..##.", ".##..##.", ".##..##.", "########", "........", "........", "........"}},
    {U'╥', {"........", "........", "........", "........", "########", ".##..##.", ".##..##.", ".##..##."}},
    {U'╫', {".##..##.", ".##..##.", ".##..##.", ".##..##.", "########", ".##..##.", ".##..##.", ".##..##."}},
};

Glyph glyphFromArt(const GlyphArt& art) {
    Glyph glyph{};
    for (int row = 0; row < kGlyphHeight; ++row) {
        const std::string_view pixels = art[static_cast<std::size_t>(row)];
        if (pixels.size() != 8 || pixels.find_first_not_of("#.") != std::string_view::npos) {
            throw std::runtime_error("a drawn glyph has a malformed row: " + std::string(pixels));
        }
        for (std::size_t column = 0; column < 8; ++column) {
            if (pixels[column] == '#') {
                glyph[static_cast<std::size_t>(row)] |= static_cast<std::uint8_t>(0x80 >> column);
            }
        }
    }
    return glyph;
}

std::vector<std::uint8_t> readGzipFile(const std::string& path) {
    gzFile file = gzopen(path.c_str(), "rb");
    if (file == nullptr) throw std::runtime_error("cannot open the font " + path);
    std::vector<std::uint8_t> bytes;
    std::array<std::uint8_t, 16384> chunk{};
    for (;;) {
        const int count = gzread(file, chunk.data(), static_cast<unsigned>(chunk.size()));
        if (count < 0) {
            gzclose(file);
            throw std::runtime_error("cannot read the font " + path);
        }
        if (count == 0) break;
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + count);
    }
    gzclose(file);
    return bytes;
}

std::uint32_t littleEndian32(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    return static_cast<std::uint32_t>(bytes[offset]) | static_cast<std::uint32_t>(bytes[offset + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[offset + 2]) << 16 | static_cast<std::uint32_t>(bytes[offset + 3]) << 24;
}

// A font's glyphs and, for each code point that stands alone in its Unicode table, the glyph
// that shows it. Sequences of code points (combining forms) are of no use to code page 437.
struct ConsoleFont {
    std::vector<Glyph> glyphs;
    std::map<char32_t, std::size_t> glyphOf;
};

void requireBytes(const std::vector<std::uint8_t>& bytes, std::size_t end, const char* what) {
    if (end > bytes.size()) throw std::runtime_error(std::string("the font ends inside its ") + what);
}

std::vector<Glyph> readGlyphs(const std::vector<std::uint8_t>& bytes, std::size_t offset, std::size_t count) {
    requireBytes(bytes, offset + count * kGlyphHeight, "glyphs");
    std::vector<Glyph> glyphs(count);
    for (std::size_t index = 0; index < count; ++index) {
        for (int row = 0; row < kGlyphHeight; ++row) glyphs[index][row] = bytes[offset + index * kGlyphHeight + row];
    }
    return glyphs;
}

void addMapping(ConsoleFont& font, char32_t codePoint, std::size_t glyph) {
    // The first glyph named for a code point wins, as the console itself picks it.
    font.glyphOf.emplace(codePoint, glyph);
}

ConsoleFont readPsf1(const std::vector<std::uint8_t>& bytes) {
    constexpr std::size_t kHeaderSize = 4;
    requireBytes(bytes, kHeaderSize, "header");
    const std::uint8_t mode = bytes[2];
    const int height = bytes[3];
    if (height != kGlyphHeight) {
        throw std::runtime_error("the font's glyphs are " + std::to_string(height) + " high, not 8");
    }
    const std::size_t count = (mode & 0x01) != 0 ? 512 : 256;
    ConsoleFont font;
    font.glyphs = readGlyphs(bytes, kHeaderSize, count);
    if ((mode & 0x06) == 0) throw std::runtime_error("the font has no Unicode table");

    std::size_t offset = kHeaderSize + count * kGlyphHeight;
    for (std::size_t glyph = 0; glyph < count; ++glyph) {
        bool inSequence = false;
        for (;;) {
            requireBytes(bytes, offset + 2, "Unicode table");
            const auto value = static_cast<char32_t>(bytes[offset] | bytes[offset + 1] << 8);
            offset += 2;
            if (value == 0xFFFF) break;
            if (value == 0xFFFE) {
                inSequence = true;
            } else if (!inSequence) {
                addMapping(font, value, glyph);
            }
        }
    }
    return font;
}

ConsoleFont readPsf2(const std::vector<std::uint8_t>& bytes) {
    constexpr std::size_t kHeaderSize = 32;
    requireBytes(bytes, kHeaderSize, "header");
    const std::uint32_t headerSize = littleEndian32(bytes, 8);
    const std::uint32_t flags = littleEndian32(bytes, 12);
    const std::uint32_t count = littleEndian32(bytes, 16);
    const std::uint32_t glyphSize = littleEndian32(bytes, 20);
    const std::uint32_t height = littleEndian32(bytes, 24);
    const std::uint32_t width = littleEndian32(bytes, 28);
    if (height != kGlyphHeight || width != 8 || glyphSize != kGlyphHeight) {
        throw std::runtime_error("the font's glyphs are " + std::to_string(width) + " by " + std::to_string(height) +
                                 ", not 8 by 8");
    }
    if (count > 65536) throw std::runtime_error("the font claims " + std::to_string(count) + " glyphs");
    ConsoleFont font;
    font.glyphs = readGlyphs(bytes, headerSize, count);
    if ((flags & 0x01) == 0) throw std::runtime_error("the font has no Unicode table");

    std::size_t offset = headerSize + std::size_t{count} * kGlyphHeight;
    for (std::size_t glyph = 0; glyph < count; ++glyph) {
        bool inSequence = false;
        for (;;) {
            requireBytes(bytes, offset + 1, "Unicode table");
            const std::uint8_t lead = bytes[offset];
            if (lead == 0xFF) {
                ++offset;
                break;
            }
            if (lead == 0xFE) {
                ++offset;
                inSequence = true;
                continue;
            }
            // One UTF-8 character; decodeUtf8 moves past it.
            std::size_t position = 0;
            const std::size_t available = std::min<std::size_t>(4, bytes.size() - offset);
            const std::string_view text(reinterpret_cast<const char*>(bytes.data() + offset), available);
            const std::optional<char32_t> codePoint = tambri::decodeUtf8(text, position);
            if (!codePoint) throw std::runtime_error("the font's Unicode table holds malformed UTF-8");
            offset += position;
            if (!inSequence) addMapping(font, *codePoint, glyph);
        }
    }
    return font;
}

ConsoleFont readConsoleFont(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() >= 2 && bytes[0] == 0x36 && bytes[1] == 0x04) return readPsf1(bytes);
    if (bytes.size() >= 4 && bytes[0] == 0x72 && bytes[1] == 0xB5 && bytes[2] == 0x4A && bytes[3] == 0x86) {
        return readPsf2(bytes);
    }
    throw std::runtime_error("not a PSF console font");
}

std::array<Glyph, kCodes> codePageGlyphs(const ConsoleFont& font) {
    std::array<Glyph, kCodes> table{};
    std::ostringstream missing;
    // Code 0 shares its Unicode form with the blank but shows nothing, whatever the font.
    for (int code = 1; code < kCodes; ++code) {
        const char32_t codePoint = tambri::cp437ToUnicode(static_cast<std::uint8_t>(code));
        if (const auto drawn = kDrawnGlyphs.find(codePoint); drawn != kDrawnGlyphs.end()) {
            table[static_cast<std::size_t>(code)] = glyphFromArt(drawn->second);
        } else if (const auto found = font.glyphOf.find(codePoint); found != font.glyphOf.end()) {
            table[static_cast<std::size_t>(code)] = font.glyphs[found->second];
        } else {
            char name[32];
            std::snprintf(name, sizeof name, " %d (U+%04X)", code, static_cast<unsigned>(codePoint));
            missing << name;
        }
    }
    if (!missing.str().empty()) throw std::runtime_error("the font has no glyph for code" + missing.str());
    return table;
}

std::string tableSource(const std::array<Glyph, kCodes>& table, const std::string& fontPath) {
    std::ostringstream out;
    out << "// Generated by tambri-make-font from " << fontPath << ". Do not edit.\n\n"
        << "#include \"pc/Font8x8.h\"\n\n"
        << "namespace tambri {\n\n"
        << "const std::array<std::uint8_t, 256 * 8>& font8x8() {\n"
        << "    static constexpr std::array<std::uint8_t, 256 * 8> kGlyphs = {\n";
    for (int code = 0; code < kCodes; ++code) {
        out << "       ";
        for (const std::uint8_t row : table[static_cast<std::size_t>(code)]) {
            char hex[8];
            std::snprintf(hex, sizeof hex, " 0x%02X,", row);
            out << hex;
        }
        out << "  // " << code << "\n";
    }
    out << "    };\n"
        << "    return kGlyphs;\n"
        << "}\n\n"
        << "}  // namespace tambri\n";
    return out.str();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: tambri-make-font <font.psf.gz> <out.cpp>\n";
        return 2;
    }
    try {
        const ConsoleFont font = readConsoleFont(readGzipFile(argv[1]));
        const std::string source = tableSource(codePageGlyphs(font), argv[1]);
        std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
        out << source;
        out.close();
        if (!out) throw std::runtime_error(std::string("cannot write ") + argv[2]);
    } catch (const std::exception& error) {
        std::cerr << "tambri-make-font: " << argv[1] << ": " << error.what() << "\n";
        std::remove(argv[2]);
        return 1;
    }
    return 0;
}
