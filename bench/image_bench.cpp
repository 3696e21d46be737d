#include <benchmark/benchmark.h>

#include <filesystem>

#include "SilentHost.h"
#include "image/EditScreen.h"
#include "image/ImageMaker.h"
#include "pc/EmulatedPc.h"
#include "pc/Host.h"
#include "platform/ProgramFlow.h"

namespace tambri {
namespace {

using Bench::SilentHost;

// The editing screen of a full-size image, with every cell painted in one of the colours.
struct FullImage {
    FullImage() {
        model.setSize(ImageModel::kMaximumWidth, ImageModel::kMaximumHeight);
        for (int y = 0; y < model.height(); ++y) {
            for (int x = 0; x < model.width(); ++x) model.setCell(x, y, static_cast<std::int16_t>((x + y) % 4));
        }
        screen.redrawFromTable();
        screen.showHelpLine();
        screen.drawCursor();
    }

    SilentHost host;
    EmulatedPc pc{host, std::filesystem::temp_directory_path()};
    ImageModel model;
    CurrentStep currentStep;
    EditScreen screen{pc, pc, model, currentStep, ImageMaker::helpLine()};
};

// What the command loop does for an arrow key: erase the plus, move, draw it again.
void BM_CursorMove(benchmark::State& state) {
    FullImage image;
    int x = 0;
    for (auto _ : state) {
        image.screen.eraseCursor();
        x = (x + 1) % image.model.width();
        image.model.setCursor(CellPosition{x, 0});
        image.screen.drawCursor();
    }
    benchmark::DoNotOptimize(image.pc.pixel(0, 0));
}
BENCHMARK(BM_CursorMove);

// A digit key: the cell's inside in the grid and its pixel at actual size.
void BM_PaintCell(benchmark::State& state) {
    FullImage image;
    int value = 0;
    for (auto _ : state) {
        value = (value + 1) % 4;
        image.screen.paintCell(17, 11, value);
    }
    benchmark::DoNotOptimize(image.pc.pixel(0, 0));
}
BENCHMARK(BM_PaintCell);

// The redraw behind "Just a moment...": the editing screen afresh and all 1200 cells.
void BM_FullRedraw40x30(benchmark::State& state) {
    FullImage image;
    for (auto _ : state) image.screen.redrawFromTable();
    benchmark::DoNotOptimize(image.pc.pixel(0, 0));
}
BENCHMARK(BM_FullRedraw40x30);

}  // namespace
}  // namespace tambri
