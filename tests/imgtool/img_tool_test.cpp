// tambri-img, the converter between the image maker's ".IMG" files and PNG. The files it reads
// are built here from the documented file and block forms and PNG's own chunk layout, and the
// PNGs it writes are decoded by libpng, so that no expectation comes from the converter itself.

#include <gtest/gtest.h>
#include <zlib.h>

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "imgtool/ImgTool.h"
#include "picture/PngWriter.h"
#include "picture/Rendering.h"
#include "support/Pictures.h"
#include "support/ProgramProcess.h"
#include "support/ReadPng.h"
#include "support/Scenario.h"
#include "support/TempDirectory.h"

namespace tambri {
namespace {

using testing::kBlack;
using testing::kBlue;
using testing::kBrown;
using testing::kCyan;
using testing::kGreen;
using testing::kLightBlue;
using testing::kLightGrey;
using testing::kMagenta;
using testing::kRed;
using testing::kYellow;

using testing::runScenario;
using testing::ScenarioRun;
using testing::TempDirectory;

using Palette4 = std::array<Rgb, 4>;
// A picture as rows of colour digits, top row first.
using DigitRows = std::vector<std::string>;

// Colours 0 to 3 of the screen: the background, then green, red, brown (palette 0) or cyan,
// magenta, light grey (palette 1).
constexpr Palette4 kPalette0OnBlack{kBlack, kGreen, kRed, kBrown};
constexpr Palette4 kPalette1OnLightBlue{kLightBlue, kCyan, kMagenta, kLightGrey};
constexpr Palette4 kPalette0OnYellow{kYellow, kGreen, kRed, kBrown};

struct ToolRun {
    int status = -1;
    std::string out;
    std::string errors;
};

// `onTerminal`: whether standard output is taken for a terminal.
ToolRun runTool(const std::vector<std::string>& arguments, bool onTerminal = false) {
    const std::vector<std::string_view> views(arguments.begin(), arguments.end());
    std::ostringstream out;
    std::ostringstream errors;
    ToolRun run;
    run.status = runImgTool(views, out, errors, onTerminal);
    run.out = out.str();
    run.errors = errors.str();
    return run;
}

std::vector<std::string> joined(std::vector<std::string> first, const std::vector<std::string>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// ---- ".IMG" files, from the documented form -------------------------------------------------

// 152, W, H, then the given buffer words followed by zeros up to 152 words, a line each.
std::string imageFile(int width, int height, const std::vector<int>& leadingWords) {
    std::string bytes = "152\r\n" + std::to_string(width) + "\r\n" + std::to_string(height) + "\r\n";
    for (std::size_t index = 0; index < 152; ++index) {
        bytes += std::to_string(index < leadingWords.size() ? leadingWords[index] : 0) + "\r\n";
    }
    return bytes;
}

// The file Save writes for a picture, by the block form: word 0 the width in bits, word 1 the
// height, then each row in bytes of four pixels, the leftmost in the highest two bits and the
// bits past the right edge 0, two bytes a word with the first in the low half.
std::string savedFileOf(const DigitRows& rows) {
    const int width = static_cast<int>(rows[0].size());
    const int height = static_cast<int>(rows.size());
    std::vector<std::uint8_t> stream;
    for (const std::string& row : rows) {
        for (int column = 0; column < width; column += 4) {
            int byte = 0;
            for (int within = 0; within < 4 && column + within < width; ++within) {
                byte |= (row[static_cast<std::size_t>(column + within)] - '0') << (6 - 2 * within);
            }
            stream.push_back(static_cast<std::uint8_t>(byte));
        }
    }
    std::vector<int> words{2 * width, height};
    for (std::size_t at = 0; at < stream.size(); at += 2) {
        const int high = at + 1 < stream.size() ? stream[at + 1] : 0;
        words.push_back(static_cast<std::int16_t>(static_cast<std::uint16_t>(stream[at] | high << 8)));
    }
    return imageFile(width, height, words);
}

DigitRows patternRows(int width, int height) {
    DigitRows rows;
    for (int y = 0; y < height; ++y) {
        std::string row;
        for (int x = 0; x < width; ++x) row += static_cast<char>('0' + (x + 2 * y + x * y / 7) % 4);
        rows.push_back(row);
    }
    return rows;
}

// ---- PNG files, from PNG's chunk layout -------------------------------------------------------

std::string bigEndian32(std::uint32_t value) {
    return {static_cast<char>(value >> 24),
            static_cast<char>(value >> 16),
            static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

std::string chunk(std::string_view type, std::string_view data) {
    std::string typed = std::string(type) + std::string(data);
    const auto crc = static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size())));
    return bigEndian32(static_cast<std::uint32_t>(data.size())) + typed + bigEndian32(crc);
}

// Rows of samples, each packed into `bits` bits as PNG packs them, every row after filter 0.
std::string packedRows(const std::vector<std::vector<int>>& rows, int bits) {
    std::string packed;
    for (const std::vector<int>& row : rows) {
        packed += '\0';
        if (bits == 16) {
            for (const int sample : row) packed += {static_cast<char>(sample >> 8), static_cast<char>(sample)};
            continue;
        }
        int byte = 0;
        int filled = 0;
        for (const int sample : row) {
            byte = byte << bits | sample;
            filled += bits;
            if (filled == 8) {
                packed += static_cast<char>(byte);
                byte = filled = 0;
            }
        }
        if (filled > 0) packed += static_cast<char>(byte << (8 - filled));
    }
    return packed;
}

// The seven passes of Adam7 interlacing: first column, first row, column step, row step.
constexpr std::array<std::array<int, 4>, 7> kAdam7Passes = {
    {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}};

// The rows of the reduced picture of one pass, `samples` a pixel; none for an empty pass.
std::vector<std::vector<int>> passRows(const std::vector<std::vector<int>>& rows, int samples,
                                       const std::array<int, 4>& pass) {
    const int width = static_cast<int>(rows[0].size()) / samples;
    std::vector<std::vector<int>> reduced;
    for (auto y = static_cast<std::size_t>(pass[1]); y < rows.size(); y += static_cast<std::size_t>(pass[3])) {
        std::vector<int> row;
        for (int x = pass[0]; x < width; x += pass[2]) {
            row.insert(row.end(), rows[y].begin() + x * samples, rows[y].begin() + (x + 1) * samples);
        }
        if (!row.empty()) reduced.push_back(row);
    }
    return reduced;
}

// colour_type: 0 grey, 2 RGB, 3 palette, 4 grey and alpha, 6 RGBA. Interlaced with Adam7 when
// `interlaced_samples` gives the samples a pixel.
std::string pngFile(int width, int height, int bits, int colourType, const std::vector<std::vector<int>>& rows,
                    const std::vector<Rgb>& palette = {}, std::string_view transparency = {},
                    int interlacedSamples = 0) {
    std::string header =
        bigEndian32(static_cast<std::uint32_t>(width)) + bigEndian32(static_cast<std::uint32_t>(height));
    header += {static_cast<char>(bits), static_cast<char>(colourType), 0, 0, static_cast<char>(interlacedSamples > 0)};
    std::string file = "\x89PNG\r\n\x1a\n" + chunk("IHDR", header);
    if (!palette.empty()) {
        std::string entries;
        for (const Rgb& colour : palette) {
            entries += {static_cast<char>(colour.red), static_cast<char>(colour.green), static_cast<char>(colour.blue)};
        }
        file += chunk("PLTE", entries);
    }
    if (!transparency.empty()) file += chunk("tRNS", transparency);
    std::string raw;
    if (interlacedSamples == 0) {
        raw = packedRows(rows, bits);
    } else {
        for (const auto& pass : kAdam7Passes) raw += packedRows(passRows(rows, interlacedSamples, pass), bits);
    }
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string compressed(size, '\0');
    compress(reinterpret_cast<Bytef*>(compressed.data()),
             &size,
             reinterpret_cast<const Bytef*>(raw.data()),
             static_cast<uLong>(raw.size()));
    compressed.resize(size);
    return file + chunk("IDAT", compressed) + chunk("IEND", "");
}

// An 8-bit RGB PNG of the digits' colours.
std::string rgbPngOf(const DigitRows& digits, const Palette4& colours, bool interlaced = false) {
    std::vector<std::vector<int>> rows;
    for (const std::string& digitRow : digits) {
        std::vector<int> row;
        for (const char digit : digitRow) {
            const Rgb colour = colours[static_cast<std::size_t>(digit - '0')];
            row.insert(row.end(), {colour.red, colour.green, colour.blue});
        }
        rows.push_back(row);
    }
    return pngFile(
        static_cast<int>(digits[0].size()), static_cast<int>(digits.size()), 8, 2, rows, {}, {}, interlaced ? 3 : 0);
}

// A palette PNG whose indices are the digits.
std::string indexedPngOf(const DigitRows& digits, int bits, const std::vector<Rgb>& palette,
                         std::string_view transparency = {}) {
    std::vector<std::vector<int>> rows;
    for (const std::string& digitRow : digits) {
        std::vector<int> row;
        for (const char digit : digitRow) row.push_back(digit - '0');
        rows.push_back(row);
    }
    return pngFile(
        static_cast<int>(digits[0].size()), static_cast<int>(digits.size()), bits, 3, rows, palette, transparency);
}

// What a PNG viewer shows: libpng's own decoding into 8-bit RGB.
RgbImage decodedPng(const std::string& bytes) {
    std::optional<RgbImage> image = testing::readPngBytes(bytes);
    if (!image) {
        ADD_FAILURE() << "libpng cannot decode the PNG";
        return {};
    }
    return *image;
}

// The data of the first chunk of a type, walking the chunks from the signature on.
std::string chunkData(const std::string& png, std::string_view type) {
    for (std::size_t at = 8; at + 8 <= png.size();) {
        const std::uint32_t length = static_cast<std::uint32_t>(static_cast<std::uint8_t>(png[at])) << 24 |
                                     static_cast<std::uint32_t>(static_cast<std::uint8_t>(png[at + 1])) << 16 |
                                     static_cast<std::uint32_t>(static_cast<std::uint8_t>(png[at + 2])) << 8 |
                                     static_cast<std::uint8_t>(png[at + 3]);
        if (png.compare(at + 4, 4, type) == 0) return png.substr(at + 8, length);
        at += 12 + length;
    }
    return {};
}

std::vector<Rgb> paletteOf(const std::string& png) {
    const std::string entries = chunkData(png, "PLTE");
    std::vector<Rgb> palette;
    for (std::size_t at = 0; at + 2 < entries.size(); at += 3) {
        palette.push_back({static_cast<std::uint8_t>(entries[at]),
                           static_cast<std::uint8_t>(entries[at + 1]),
                           static_cast<std::uint8_t>(entries[at + 2])});
    }
    return palette;
}

// Each pixel of the decoded PNG shows the colour of its digit, each digit covering
// `pixel_width` by `pixel_height` pixels.
void expectShows(const RgbImage& png, const DigitRows& digits, const Palette4& colours, int pixelWidth = 1,
                 int pixelHeight = 1) {
    ASSERT_EQ(png.width, static_cast<int>(digits[0].size()) * pixelWidth);
    ASSERT_EQ(png.height, static_cast<int>(digits.size()) * pixelHeight);
    for (int y = 0; y < png.height; ++y) {
        for (int x = 0; x < png.width; ++x) {
            const char digit =
                digits[static_cast<std::size_t>(y / pixelHeight)][static_cast<std::size_t>(x / pixelWidth)];
            ASSERT_EQ(testing::pixelOf(png, x, y), colours[static_cast<std::size_t>(digit - '0')])
                << "pixel (" << x << ", " << y << ")";
        }
    }
}

std::string digitsText(const DigitRows& rows) {
    std::string text;
    for (const std::string& row : rows) text += row + "\n";
    return text;
}

// ---- Round trips ---------------------------------------------------------------------------

// A saved file goes to PNG and back to the same bytes, under any palette and background; the
// PNG shows the picture in the chosen colours and keeps them as its palette, in order.
TEST(ImgToolTest, SavedFilesComeBackByteForByteThroughPng) {
    struct Case {
        const char* name;
        DigitRows rows;
        std::string file;
        std::vector<std::string> colourOptions;
        Palette4 shown;
    };
    const Case cases[] = {
        // The documented 2 by 2 image of colour 0: 152, 2, 2, 4, 2 and 150 lines of 0.
        {"2x2 of colour 0", {"00", "00"}, imageFile(2, 2, {4, 2}), {}, kPalette0OnBlack},
        // The documented 4 by 2 image whose top row is 1, 2, 3, 0: word 2 is 108.
        {"4x2 with word 2 of 108", {"1230", "0000"}, imageFile(4, 2, {8, 2, 108}), {}, kPalette0OnBlack},
        {"40x30 in palette 1 on background 9",
         patternRows(40, 30),
         savedFileOf(patternRows(40, 30)),
         {"--palette", "1", "--background", "9"},
         kPalette1OnLightBlue},
        {"5x3 with bits past the right edge, background 14",
         {"12332", "01210", "33003"},
         savedFileOf({"12332", "01210", "33003"}),
         {"--background=14"},
         kPalette0OnYellow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TempDirectory directory;
        const std::string image = (directory.path() / "PICTURE.IMG").string();
        const std::string png = (directory.path() / "picture.png").string();
        directory.write("PICTURE.IMG", c.file);

        const ToolRun toPng = runTool(joined({"to-png", image, png}, c.colourOptions));
        ASSERT_EQ(toPng.status, 0) << toPng.errors;
        EXPECT_EQ(toPng.errors, "");
        const std::string png_bytes = directory.read("picture.png");
        EXPECT_EQ(paletteOf(png_bytes), std::vector<Rgb>(c.shown.begin(), c.shown.end()));
        expectShows(decodedPng(png_bytes), c.rows, c.shown);

        // Taken back by index, whatever colours are asked for.
        for (const std::vector<std::string>& options : {c.colourOptions, std::vector<std::string>{"--palette", "1"}}) {
            directory.write("BACK.IMG", "old");
            const ToolRun fromPng =
                runTool(joined({"from-png", png, (directory.path() / "BACK.IMG").string()}, options));
            ASSERT_EQ(fromPng.status, 0) << fromPng.errors;
            EXPECT_EQ(directory.read("BACK.IMG"), c.file);
        }
        EXPECT_EQ(directory.names(), (std::vector<std::string>{"BACK.IMG", "PICTURE.IMG", "picture.png"}));
    }
}

// A PNG of any kind becomes an image and, made a PNG again, shows the same pixels: by index
// when its palette has at most four colours, else by colour.
TEST(ImgToolTest, PngPicturesComeBackPixelForPixelThroughAnImageFile) {
    const DigitRows house = patternRows(40, 30);
    struct Case {
        const char* name;
        std::string png;
        std::vector<std::string> options;
        DigitRows digits;
        Palette4 shown;  // what to-png shows with the same options
    };
    const Case cases[] = {
        {"40x30 RGB in palette 1 on background 9",
         rgbPngOf(house, kPalette1OnLightBlue),
         {"--palette", "1", "--background", "9"},
         house,
         kPalette1OnLightBlue},
        {"40x30 RGB, interlaced", rgbPngOf(house, kPalette0OnBlack, true), {}, house, kPalette0OnBlack},
        {"2x2 of a one-bit palette",
         indexedPngOf({"01", "10"}, 1, {{255, 0, 0}, {0, 255, 0}}),
         {},
         {"01", "10"},
         kPalette0OnBlack},
        // Any four colours, and a transparent entry, are taken by index.
        {"palette of four other colours",
         indexedPngOf({"012", "321"}, 2, {{9, 9, 9}, {1, 2, 3}, {200, 0, 1}, {7, 7, 7}}, std::string("\0", 1)),
         {},
         {"012", "321"},
         kPalette0OnBlack},
        {"16-bit RGB",
         pngFile(3, 2, 16, 2, {{0, 0, 0, 0, 0xAAAA, 0, 0xAAAA, 0, 0}, {0xAAAA, 0x5555, 0, 0, 0, 0, 0, 0, 0}}),
         {},
         {"012", "300"},
         kPalette0OnBlack},
        // Grey AA is palette 1's light grey; a transparent pixel lies over the background.
        {"grey and alpha",
         pngFile(3, 2, 8, 4, {{0xAA, 255, 0, 255, 0x37, 0}, {0, 255, 0xAA, 255, 0xAA, 0}}),
         {"--palette", "1"},
         {"300", "030"},
         Palette4{kBlack, kCyan, kMagenta, kLightGrey}},
        // The screen's own colours in another order, as a program that rebuilds the palette
        // writes them: the colours decide, so red stays red.
        {"palette of the four screen colours in another order",
         indexedPngOf({"0123", "3210"}, 2, {kRed, kBlack, kBrown, kGreen}),
         {},
         {"2031", "1302"},
         kPalette0OnBlack},
        {"palette of three screen colours in another order, palette 1 on blue",
         indexedPngOf({"01", "21"}, 2, {kMagenta, kBlue, kCyan}),
         {"--palette", "1", "--background", "1"},
         {"20", "10"},
         Palette4{kBlue, kCyan, kMagenta, kLightGrey}},
        // In the screen's own order, as to-png writes it, the index decides: colour 1 stays 1
        // although background 2 shows the same green.
        {"palette in the screen's order with the background shown twice",
         indexedPngOf({"01", "10"}, 2, {kGreen, kGreen, kRed, kBrown}),
         {"--background", "2"},
         {"01", "10"},
         Palette4{kGreen, kGreen, kRed, kBrown}},
        // Six palette entries are more than four: the colours decide, unused entries or not.
        {"palette of six colours",
         indexedPngOf({"0123", "5432"}, 8, {kBlack, kGreen, kRed, kBrown, kRed, kGreen}),
         {},
         {"0123", "1232"},
         kPalette0OnBlack},
        // Background 2 shows green as colour 1 does; the lower number is taken.
        {"background shown by a palette colour too",
         rgbPngOf({"12", "30"}, Palette4{kGreen, kGreen, kRed, kBrown}),
         {"--background", "2"},
         {"02", "30"},
         Palette4{kGreen, kGreen, kRed, kBrown}},
        {"nearest colours",
         pngFile(2, 2, 8, 2, {{10, 160, 5, 180, 20, 20}, {160, 90, 30, 40, 0, 0}}),
         {"--nearest"},
         {"12", "30"},
         kPalette0OnBlack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TempDirectory directory;
        directory.write("in.png", c.png);
        const std::string image = (directory.path() / "IN.IMG").string();
        const ToolRun fromPng = runTool(joined({"from-png", (directory.path() / "in.png").string(), image}, c.options));
        ASSERT_EQ(fromPng.status, 0) << fromPng.errors;
        EXPECT_EQ(fromPng.errors, "");
        EXPECT_EQ(directory.read("IN.IMG"), savedFileOf(c.digits));

        std::vector<std::string> colourOptions;
        for (const std::string& option : c.options) {
            if (option == "--nearest") continue;
            colourOptions.push_back(option);
        }
        const ToolRun toPng =
            runTool(joined({"to-png", image, (directory.path() / "out.png").string()}, colourOptions));
        ASSERT_EQ(toPng.status, 0) << toPng.errors;
        expectShows(decodedPng(directory.read("out.png")), c.digits, c.shown);
    }
}

// ---- The image maker reads what the converter writes, and the other way round --------------

int shownCell(const ScenarioRun& run, int x, int y, int gridLeft, int gridTop, int actualLeft, int actualTop) {
    const int inGrid = run.pixel(gridLeft + 6 * x + 4, gridTop + 6 * y + 4);
    const int actual = run.pixel(actualLeft + x, actualTop + y);
    return inGrid == actual ? actual : -1;
}

TEST(ImgToolTest, TheImageMakerLoadsWhatFromPngWrites) {
    struct Case {
        const char* name;
        DigitRows digits;
        int gridLeft, gridTop, actualLeft, actualTop;  // 121 - 3W, 91 - 3H, 281 - W/2, 18 - H/2
    };
    const Case cases[] = {
        {"7x5", {"0123012", "1111111", "2020202", "3333333", "0000003"}, 100, 76, 278, 16},
        {"40x30", patternRows(40, 30), 1, 1, 261, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TempDirectory directory;
        directory.write("drawn.png", rgbPngOf(c.digits, kPalette0OnBlack));
        const ToolRun fromPng =
            runTool({"from-png", (directory.path() / "drawn.png").string(), (directory.path() / "PICT.IMG").string()});
        ASSERT_EQ(fromPng.status, 0) << fromPng.errors;

        const ScenarioRun get = runScenario("1\nOPICT\n", directory.path());
        ASSERT_EQ(get.events("file").size(), 1U);
        for (int y = 0; y < static_cast<int>(c.digits.size()); ++y) {
            for (int x = 0; x < static_cast<int>(c.digits[0].size()); ++x) {
                ASSERT_EQ(shownCell(get, x, y, c.gridLeft, c.gridTop, c.actualLeft, c.actualTop),
                          c.digits[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] - '0')
                    << "cell (" << x << ", " << y << ")";
            }
        }
    }
}

TEST(ImgToolTest, APictureSavedInTheImageMakerBecomesAPngInTheChosenColours) {
    const TempDirectory directory;
    // A new 4 by 2 image, its top row painted 1, 2, 3, 0, saved as PIC.
    runScenario("1\nn4\n2\n1{Right}2{Right}3{Right}0sPIC\n", directory.path());
    ASSERT_EQ(directory.names(), std::vector<std::string>{"PIC.IMG"});

    const ToolRun run = runTool({"to-png",
                                 (directory.path() / "PIC.IMG").string(),
                                 (directory.path() / "pic.png").string(),
                                 "--palette",
                                 "1",
                                 "--background",
                                 "4"});
    ASSERT_EQ(run.status, 0) << run.errors;
    expectShows(decodedPng(directory.read("pic.png")), {"1230", "0000"}, Palette4{kRed, kCyan, kMagenta, kLightGrey});
}

// ---- Refusals ------------------------------------------------------------------------------

// Every refused input gives exit status 1 and one line that names the file and the problem,
// and leaves no output file behind; check and to-png find the same fault in an image file.
TEST(ImgToolTest, RefusedInputsAreNamedWithTheirProblem) {
    const DigitRows fourColours = {"0123", "0123"};
    struct Case {
        const char* name;
        std::string input;  // the bytes of the input file
        bool isPng;
        std::string problem;
    };
    const Case cases[] = {
        {"too wide",
         rgbPngOf(patternRows(41, 30), kPalette0OnBlack),
         true,
         "the picture is 41 x 30 pixels; an image is 2 to 40 pixels wide and 2 to 30 high"},
        {"too high",
         indexedPngOf(patternRows(40, 31), 2, {kBlack, kGreen, kRed, kBrown}),
         true,
         "the picture is 40 x 31 pixels; an image is 2 to 40 pixels wide and 2 to 30 high"},
        {"too small",
         rgbPngOf({"0", "1", "2", "3", "0"}, kPalette0OnBlack),
         true,
         "the picture is 1 x 5 pixels; an image is 2 to 40 pixels wide and 2 to 30 high"},
        {"a fifth colour",
         pngFile(4,
                 2,
                 8,
                 2,
                 {{0, 0, 0, 0, 170, 0, 170, 0, 0, 170, 85, 0}, {0, 0, 0, 0, 170, 0, 0x12, 0x34, 0x56, 0, 0, 0}}),
         true,
         "pixel (2, 1) is #123456, none of the colours of palette 0 on background 0 "
         "(#000000 #00AA00 #AA0000 #AA5500); --nearest takes the nearest one"},
        {"a fifth colour in a palette of five",
         indexedPngOf({"0123", "0124"}, 4, {kBlack, kGreen, kRed, kBrown, {255, 255, 255}}),
         true,
         "pixel (3, 1) is #FFFFFF, none of the colours of palette 0 on background 0 "
         "(#000000 #00AA00 #AA0000 #AA5500); --nearest takes the nearest one"},
        {"an index past a palette of three",
         indexedPngOf({"0120", "0003"}, 2, {kBlack, kGreen, kRed}),
         true,
         "pixel (3, 1) has index 3, past the end of the PNG's palette of 3 colours"},
        {"a PNG that is not a PNG", savedFileOf(fourColours), true, "not a PNG file"},
        {"a PNG cut short",
         rgbPngOf(fourColours, kPalette0OnBlack).substr(0, 50),
         true,
         "damaged PNG file: the file ends early"},
        {"an empty file", "", false, "the file ends before the word count (the image maker's Get fails with code 62)"},
        {"a width of 45",
         imageFile(45, 30, {90, 30}),
         false,
         "the width is 45, outside 2 to 40 (the image maker's Get fails with code 9)"},
        {"a height of 1",
         imageFile(2, 1, {4, 1}),
         false,
         "the height is 1, outside 2 to 30 (the image maker's Get fails with code 9)"},
        {"a word count of 154",
         "154\r\n2\r\n2\r\n",
         false,
         "the word count is 154, outside 1 to 153 (the image maker's Get fails with code 9)"},
        {"a file cut after buffer word 16",
         imageFile(2, 2, {4, 2}).substr(0, 5 + 3 + 3 + 6 + 15 * 3),
         false,
         "the file ends before buffer word 17 (its word count is 152) (the image maker's Get fails with code 62)"},
        {"text for a number",
         "152\r\n2\r\n2\r\n4\r\n2\r\n0\r\n0\r\n0\r\nabc\r\n",
         false,
         "buffer word 5 is not a number (the image maker's Get fails with code 13)"},
        {"a number past 16 bits",
         "152,2,2,4,2,40000",
         false,
         "buffer word 2 does not fit 16 bits (-32768 to 32767) (the image maker's Get fails with code 6)"},
        {"a block width of an odd number of bits",
         imageFile(2, 2, {7, 2}),
         false,
         "buffer word 0, the block's width in bits, is 7, not two bits for each of one or more pixels "
         "(the image maker's Get fails with code 5)"},
        // From the 2 by 2 view's corner at (280, 17), 41 pixels run past x = 319.
        {"a block off the screen",
         imageFile(2, 2, {82, 2}),
         false,
         "its block of 41 x 2 pixels (buffer words 0 and 1) cannot be drawn at the actual-size view's corner "
         "(280, 17): a block must lie on the 320 x 200 screen and its bytes within the 153 words "
         "(the image maker's Get fails with code 5)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TempDirectory directory;
        const std::string input = (directory.path() / (c.isPng ? "in.png" : "IN.IMG")).string();
        directory.write(c.isPng ? "in.png" : "IN.IMG", c.input);
        const std::string output = (directory.path() / (c.isPng ? "OUT.IMG" : "out.png")).string();
        const std::string expected = "tambri-img: " + input + ": " + c.problem + "\n";

        const ToolRun convert = runTool({c.isPng ? "from-png" : "to-png", input, output});
        EXPECT_EQ(convert.status, 1);
        EXPECT_EQ(convert.errors, expected);
        EXPECT_EQ(directory.names().size(), 1U) << "no output file, and no temporary one";
        if (!c.isPng) {
            const ToolRun check = runTool({"check", input});
            EXPECT_EQ(check.status, 1);
            EXPECT_EQ(check.errors, expected);
            EXPECT_EQ(check.out, "");
        }
    }
}

TEST(ImgToolTest, FilesThatCannotBeReadOrWrittenAreNamed) {
    const TempDirectory directory;
    directory.write("GOOD.IMG", imageFile(2, 2, {4, 2}));
    directory.write("KEEP.IMG", "kept");
    const std::string missing = (directory.path() / "MISSING.IMG").string();
    const std::string good = (directory.path() / "GOOD.IMG").string();
    const std::string nowhere = (directory.path() / "no such folder" / "out.png").string();

    const ToolRun unreadable = runTool({"check", missing});
    EXPECT_EQ(unreadable.status, 1);
    EXPECT_EQ(unreadable.errors, "tambri-img: " + missing + ": cannot read it: No such file or directory\n");

    const ToolRun folder = runTool({"show", directory.path().string()});
    EXPECT_EQ(folder.status, 1);
    EXPECT_EQ(folder.errors, "tambri-img: " + directory.path().string() + ": cannot read it: Is a directory\n");

    const ToolRun unwritable = runTool({"to-png", good, nowhere});
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_EQ(unwritable.errors, "tambri-img: " + nowhere + ": cannot write it: No such file or directory\n");

    // A refused PNG leaves the old output as it was.
    directory.write("bad.png", "not a picture");
    const ToolRun refused =
        runTool({"from-png", (directory.path() / "bad.png").string(), (directory.path() / "KEEP.IMG").string()});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(directory.read("KEEP.IMG"), "kept");
    EXPECT_EQ(directory.names(), (std::vector<std::string>{"GOOD.IMG", "KEEP.IMG", "bad.png"}));
}

// The image maker finds files by DOS names only, so a longer name is written but warned of.
TEST(ImgToolTest, FromPngWarnsOfANameTheImageMakerCannotFind) {
    const TempDirectory directory;
    directory.write("in.png", rgbPngOf({"01", "23"}, kPalette0OnBlack));
    const std::string input = (directory.path() / "in.png").string();
    for (const std::string name : {"ok.img", "HOUSE.IMG", "a picture.IMG", "sunset-1.image", "longer-name.IMG"}) {
        SCOPED_TRACE(name);
        const ToolRun run = runTool({"from-png", input, (directory.path() / name).string()});
        EXPECT_EQ(run.status, 0);
        const bool findable = name == "ok.img" || name == "HOUSE.IMG";
        EXPECT_EQ(run.errors,
                  findable ? ""
                           : "tambri-img: note: the image maker cannot find " + name +
                                 ": it finds names of up to 8 characters, with up to 3 after the \".\"\n");
        EXPECT_EQ(directory.read(name), savedFileOf({"01", "23"}));
    }
}

TEST(ImgToolTest, BadUsageExitsWithTwoAndHelpWithZero) {
    struct Case {
        std::vector<std::string> arguments;
        std::string message;  // the whole line on standard error; empty for help
        std::string helpStart;
    };
    const Case cases[] = {
        {{}, "tambri-img: no command given (see tambri-img --help)\n", ""},
        {{"convert", "a", "b"}, "tambri-img: no command convert (see tambri-img --help)\n", ""},
        {{"to-png", "IN.IMG"},
         "tambri-img: to-png takes two files, the input and the output, not 1 (see tambri-img to-png --help)\n",
         ""},
        {{"check", "A.IMG", "B.IMG"}, "tambri-img: check takes one file, not 2 (see tambri-img check --help)\n", ""},
        {{"to-png", "A.IMG", "a.png", "--scale", "0"},
         "tambri-img: --scale takes a whole number from 1 to 32, not \"0\" (see tambri-img to-png --help)\n",
         ""},
        {{"to-png", "A.IMG", "a.png", "--palette=2"},
         "tambri-img: --palette takes a whole number from 0 to 1, not \"2\" (see tambri-img to-png --help)\n",
         ""},
        {{"show", "A.IMG", "--background", "16"},
         "tambri-img: --background takes a whole number from 0 to 15, not \"16\" (see tambri-img show --help)\n",
         ""},
        {{"show", "A.IMG", "--background", "1x"},
         "tambri-img: --background takes a whole number from 0 to 15, not \"1x\" (see tambri-img show --help)\n",
         ""},
        {{"show", "A.IMG", "--background"},
         "tambri-img: --background needs a value (see tambri-img show --help)\n",
         ""},
        {{"from-png", "a.png", "A.IMG", "--aspect"},
         "tambri-img: from-png has no option --aspect (see tambri-img from-png --help)\n",
         ""},
        {{"from-png", "a.png", "A.IMG", "--nearest=1"},
         "tambri-img: --nearest takes no value (see tambri-img from-png --help)\n",
         ""},
        {{"show", "A.IMG", "--colour", "sometimes"},
         "tambri-img: --colour takes auto, always or never, not \"sometimes\" (see tambri-img show --help)\n",
         ""},
        {{"--version"}, "", "tambri-img 1."},
        {{"--help"}, "", "tambri-img: converts"},
        {{"to-png", "--help"}, "", "usage: tambri-img to-png IN.IMG OUT.png"},
        {{"from-png", "x", "-h"}, "", "usage: tambri-img from-png IN.png OUT.IMG"},
        {{"show", "--help"}, "", "usage: tambri-img show IN.IMG"},
        {{"check", "--help"}, "", "usage: tambri-img check IN.IMG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.empty() ? "(nothing)" : c.arguments[0] + " ...");
        const ToolRun run = runTool(c.arguments);
        if (c.message.empty()) {
            EXPECT_EQ(run.status, 0);
            EXPECT_TRUE(run.out.starts_with(c.helpStart)) << run.out;
            EXPECT_EQ(run.errors, "");
        } else {
            EXPECT_EQ(run.status, 2);
            EXPECT_EQ(run.errors, c.message);
            EXPECT_EQ(run.out, "");
        }
    }
}

// ---- Output forms --------------------------------------------------------------------------

TEST(ImgToolTest, ScaleAndAspectEnlargeEachPixel) {
    const DigitRows rows = {
        "0123012301", "1111111111", "2222222222", "3333333333", "0000000000", "0123012301", "3210321032", "1100110011"};
    struct Case {
        std::vector<std::string> options;
        int pixelWidth, pixelHeight;  // 10 by 8 pixels become 10 * these by 8 * these
    };
    const Case cases[] = {
        {{}, 1, 1},
        {{"--scale", "2"}, 2, 2},
        {{"--aspect"}, 5, 6},
        {{"--aspect", "--scale", "3"}, 15, 18},
    };
    const TempDirectory directory;
    directory.write("TEN.IMG", savedFileOf(rows));
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.options));
        const ToolRun run = runTool(joined(
            {"to-png", (directory.path() / "TEN.IMG").string(), (directory.path() / "ten.png").string()}, c.options));
        ASSERT_EQ(run.status, 0) << run.errors;
        expectShows(decodedPng(directory.read("ten.png")), rows, kPalette0OnBlack, c.pixelWidth, c.pixelHeight);
    }
}

TEST(ImgToolTest, ShowDrawsTwoPixelsACellOrRowsOfDigits) {
    const TempDirectory directory;
    // 2 by 3: the last row has no partner below it.
    directory.write("TALL.IMG", savedFileOf({"01", "23", "30"}));
    const std::string image = (directory.path() / "TALL.IMG").string();

    const std::string digits = "01\n23\n30\n";
    const std::string half = "\u2580";
    const std::string colour =
        "\x1b[38;2;0;0;170m\x1b[48;2;170;0;170m" + half + "\x1b[38;2;0;170;170m\x1b[48;2;170;170;170m" + half +
        "\x1b[0m\n" + "\x1b[38;2;170;170;170m\x1b[49m" + half + "\x1b[38;2;0;0;170m\x1b[49m" + half + "\x1b[0m\n";
    // Colour on a terminal, digits elsewhere, unless --colour or --plain says otherwise.
    struct Case {
        std::vector<std::string> options;
        bool onTerminal;
        std::string shown;
    };
    const Case cases[] = {
        {{}, true, colour},
        {{}, false, digits},
        {{"--colour", "auto"}, false, digits},
        {{"--colour", "always"}, false, colour},
        {{"--colour", "never"}, true, digits},
        {{"--plain"}, true, digits},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.options) + (c.onTerminal ? " on a terminal" : " into a file"));
        const ToolRun run =
            runTool(joined({"show", image, "--palette", "1", "--background", "1"}, c.options), c.onTerminal);
        EXPECT_EQ(run.status, 0) << run.errors;
        EXPECT_EQ(run.out, c.shown);
    }
}

TEST(ImgToolTest, CheckSaysWhatGetLoads) {
    struct Case {
        const char* name;
        std::string file;
        std::string verdict;
        DigitRows loaded;
    };
    const Case cases[] = {
        {"as saved", savedFileOf({"1230", "0000"}), "a sound image of 4 x 2 pixels", {"1230", "0000"}},
        // Commas and blanks separate numbers as well, and numbers past the word count are not read.
        {"three words, by commas", "3, 2,2  4,2,  -16256 99 x", "a sound image of 2 x 2 pixels", {"20", "30"}},
        // A 2 by 2 block in a 3 by 3 image: the rest of the view stays colour 0.
        {"a smaller block",
         imageFile(3, 3, {4, 2, 0xC3 | 0x40 << 8}),
         "a sound image of 3 x 3 pixels; its block is 2 x 2 pixels, and Get takes the picture from the 3 x 3 "
         "pixels at the block's corner",
         {"300", "100", "000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TempDirectory directory;
        directory.write("IN.IMG", c.file);
        const std::string image = (directory.path() / "IN.IMG").string();
        const ToolRun check = runTool({"check", image});
        EXPECT_EQ(check.status, 0) << check.errors;
        EXPECT_EQ(check.out, image + ": " + c.verdict + "\n");
        EXPECT_EQ(runTool({"show", image, "--plain"}).out, digitsText(c.loaded));
    }
}

// Whatever bytes an input file holds, the converter answers with 0 or with one line and 1.
TEST(ImgToolTest, NoInputFileMakesItFailOtherwiseThanWithAMessage) {
    std::mt19937 random(20240607);
    const std::string alphabet =
        "0123456789012345678901234567890123456789 ,\r\n-.E+\x1a"
        "abc";
    const std::string png = indexedPngOf(patternRows(9, 7), 2, {kBlack, kGreen, kRed, kBrown});
    const TempDirectory directory;
    const std::string input = (directory.path() / "IN").string();
    const std::string output = (directory.path() / "OUT").string();
    for (int round = 0; round < 400; ++round) {
        std::string bytes;
        std::string command = "to-png";
        if (round % 2 == 0) {
            bytes = round % 4 == 0
                        ? "152\r\n" + std::to_string(random() % 45) + "\r\n" + std::to_string(random() % 35) + "\r\n"
                        : "";
            const std::size_t length = random() % 700;
            for (std::size_t at = 0; at < length; ++at) bytes += alphabet[random() % alphabet.size()];
        } else {
            // A PNG cut short, or with bytes changed anywhere past its signature.
            command = "from-png";
            bytes = png;
            if (round % 4 == 1) {
                bytes.resize(random() % png.size());
            } else {
                for (int change = 0; change < 3; ++change)
                    bytes[8 + random() % (png.size() - 8)] = static_cast<char>(random());
            }
        }
        directory.write("IN", bytes);
        SCOPED_TRACE(::testing::PrintToString(bytes));
        const ToolRun run = runTool({command, input, output});
        ASSERT_TRUE(run.status == 0 || run.status == 1);
        if (run.status == 1) {
            ASSERT_TRUE(run.errors.starts_with("tambri-img: " + input + ": ")) << run.errors;
            ASSERT_EQ(run.errors.find('\n'), run.errors.size() - 1) << run.errors;
        }
    }
}

// The program itself: arguments reach the converter, and its exit status and message reach
// whoever started it.
TEST(ImgToolTest, TheProgramTakesItsArgumentsAndReportsItsOutcome) {
    const TempDirectory directory;
    directory.write("GOOD.IMG", savedFileOf({"1230", "0000"}));
    directory.write("BAD.IMG", imageFile(45, 30, {90, 30}));
    const auto run = [&directory](std::vector<std::string> arguments) {
        testing::ProcessOptions options;
        options.program = TAMBRI_IMG_EXECUTABLE;
        options.arguments = std::move(arguments);
        options.directory = directory.path();
        return testing::runProgram(options);
    };
    EXPECT_EQ(run({"to-png", "GOOD.IMG", "good.png", "--aspect"}).exitStatus, 0);
    expectShows(decodedPng(directory.read("good.png")), {"1230", "0000"}, kPalette0OnBlack, 5, 6);
    const testing::ProcessResult bad = run({"check", "BAD.IMG"});
    EXPECT_EQ(bad.exitStatus, 1);
    EXPECT_EQ(bad.errors,
              "tambri-img: BAD.IMG: the width is 45, outside 2 to 40 (the image maker's Get fails with code 9)\n");
    EXPECT_EQ(run({"show"}).exitStatus, 2);
}

}  // namespace
}  // namespace tambri
