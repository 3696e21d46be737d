// The emulated PC's costs that a person could notice: writing text, filling, moving blocks
// and turning the screen into pixels for the window or a PNG.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "SilentHost.h"
#include "pc/EmulatedPc.h"
#include "pc/Framebuffer.h"
#include "picture/Rendering.h"
#include "platform/ProgramFlow.h"

namespace tambri {
namespace {

using Bench::SilentHost;

// Each iteration clears the screen and writes 25 rows of 80 letters, changing colours on every
// line, so the whole text screen is written every time.
void BM_WriteFullTextScreen(benchmark::State& state) {
    SilentHost host;
    EmulatedPc pc(host, std::filesystem::temp_directory_path());
    pc.enterTextMode();
    std::string row;
    for (int column = 0; column < 80; ++column) row += static_cast<char>('A' + column % 26);
    for (auto _ : state) {
        pc.clearScreen();
        for (int line = 1; line <= 25; ++line) {
            pc.setColours(line % 16, line % 8);
            pc.write(row);
        }
        // Reading one cell of the result keeps the compiler from dropping the writes.
        benchmark::DoNotOptimize(pc.display().text.cell(12, 40));
    }
    // 80 × 25 = 2000 characters per iteration, so the report gives characters per second.
    state.SetItemsProcessed(state.iterations() * 80 * 25);
}
BENCHMARK(BM_WriteFullTextScreen);

void BM_FloodFillLegendBox(benchmark::State& state) {
    Framebuffer screen;
    // The fill below starts at (258, 96), inside this box, and stops at its colour 3.
    screen.box(257, 95, 279, 104, 3);
    int colour = 1;
    for (auto _ : state) {
        screen.floodFill(258, 96, colour, 3);
        // Alternating 1 and 2 means each pass repaints what the previous pass left.
        colour = colour == 1 ? 2 : 1;
        benchmark::DoNotOptimize(screen.pixels().data());
    }
}
BENCHMARK(BM_FloodFillLegendBox);

void BM_CaptureAndDrawBlock(benchmark::State& state) {
    Framebuffer screen;
    std::mt19937 random(1);
    std::uniform_int_distribution<int> colour(0, 3);
    // Seed 1 gives the same random 40 by 30 block on every run.
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) screen.setPixel(240 + x, 150 + y, colour(random));
    }
    std::vector<std::int16_t> buffer(153, 0);
    for (auto _ : state) {
        // The captured area, (240, 150) to (279, 179), is the same 40 by 30 block, and it is drawn
        // again at (10, 10).
        screen.capture(240, 150, 279, 179, buffer);
        screen.drawBlock(10, 10, buffer);
        benchmark::DoNotOptimize(buffer.data());
    }
}
BENCHMARK(BM_CaptureAndDrawBlock);

void BM_RenderFrame(benchmark::State& state, ScreenMode mode) {
    DisplayState display;
    display.mode = mode;
    display.background = 1;
    for (int row = 1; row <= 25; ++row) {
        for (int column = 1; column <= 80; ++column) {
            // Every text cell is filled, and the character code row * 80 + column wraps within 8
            // bits.
            display.text.setCell(row, column, {static_cast<std::uint8_t>(row * 80 + column), 0x1E});
        }
    }
    // One line per pixel row, from (0, y) to (319, 199 − y), so the graphics screen is covered
    // too.
    for (int y = 0; y < Framebuffer::kHeight; ++y) display.pixels.line(0, y, 319, 199 - y, y);
    RgbImage image;
    for (auto _ : state) {
        renderDisplay(display, image);
        benchmark::DoNotOptimize(image.rgb.data());
    }
}
// The same function, registered once for each mode.
BENCHMARK_CAPTURE(BM_RenderFrame, text80, ScreenMode::Text80);
BENCHMARK_CAPTURE(BM_RenderFrame, graphics, ScreenMode::Graphics);

}  // namespace
}  // namespace tambri
