// What the window costs: turning the emulated PC's screen into the window's pixels, and, when
// the benchmarks are linked with the window host, a key event turned into a presented frame and
// the opening of the window with its first frame. The SDL video driver is SDL's choice: under
// X (or Xvfb) that is the real window; with SDL_VIDEODRIVER=dummy only the pixels are made.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "hosts/headless/HeadlessSession.h"
#include "hosts/headless/KeyNotation.h"
#include "pc/DisplayState.h"
#include "picture/Rendering.h"
#include "picture/SharpScaler.h"

namespace tambri {
namespace {

// The screen after a headless run of `keys`.
DisplayState screenAfter(const std::string& keys) {
    HeadlessSession session(parseKeyNotation(keys), std::filesystem::temp_directory_path());
    session.run();
    return session.display();
}

const DisplayState& menuScreen() {
    static const DisplayState kScreen = screenAfter("");
    return kScreen;
}

const DisplayState& imageMakerScreen() {
    static const DisplayState kScreen = screenAfter("1\nN\n40\n30\n3{Right}2{Right}1{Down}3{F1}{F2}");
    return kScreen;
}

// Picture sizes: the opening window at scale 4, a 1080p screen and a 2160p one, all 4:3.
struct Output {
    int width;
    int height;
};
constexpr Output kOutputs[] = {{1067, 800}, {1333, 1000}, {2880, 2160}};

// The whole frame: the mode rendered at its own resolution and scaled into the window.
void BM_WholeFrameToWindowPixels(benchmark::State& state) {
    const DisplayState& display = state.range(0) == 0 ? menuScreen() : imageMakerScreen();
    const Output output = kOutputs[state.range(1)];
    std::vector<std::uint32_t> window(static_cast<std::size_t>(output.width) * static_cast<std::size_t>(output.height));
    RgbImage picture;
    SharpScaler scaler;
    for (auto _ : state) {
        renderDisplay(display, picture);
        scaler.draw(picture, 0, picture.height - 1, output.width, output.height, window, output.width);
        benchmark::DoNotOptimize(window.data());
    }
    state.SetLabel(std::string(state.range(0) == 0 ? "80-column text" : "graphics") + " to " +
                   std::to_string(output.width) + "x" + std::to_string(output.height));
}
BENCHMARK(BM_WholeFrameToWindowPixels)->ArgsProduct({{0, 1}, {0, 1, 2}})->Unit(benchmark::kMicrosecond);

// What one typed character changes: its text line, eight lines of pixels, scaled again.
void BM_ChangedLineToWindowPixels(benchmark::State& state) {
    const Output output = kOutputs[state.range(0)];
    std::vector<std::uint32_t> window(static_cast<std::size_t>(output.width) * static_cast<std::size_t>(output.height));
    RgbImage picture;
    renderDisplay(menuScreen(), picture);
    SharpScaler scaler;
    for (auto _ : state) {
        const RowSpan rows = scaler.draw(picture, 128, 135, output.width, output.height, window, output.width);
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_ChangedLineToWindowPixels)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void BM_MonitorScreenshotScaling(benchmark::State& state) {
    RgbImage picture;
    renderDisplay(imageMakerScreen(), picture);
    for (auto _ : state) benchmark::DoNotOptimize(scaledSharp(picture, kMonitorShotWidth, kMonitorShotHeight));
}
BENCHMARK(BM_MonitorScreenshotScaling)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tambri

// SDL's headers are on the include path exactly when the benchmarks link the window host.
#if __has_include(<SDL.h>)

#include <SDL.h>

#include <cstring>
#include <optional>

#include "hosts/window/Speaker.h"
#include "hosts/window/WindowHost.h"

namespace tambri {
namespace {

void pushTyped(const char* text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    std::strncpy(event.text.text, text, sizeof event.text.text - 1);
    SDL_PushEvent(&event);
}

WindowOptions benchOptions() {
    WindowOptions options;
    options.mute = true;
    return options;
}

// A key event through the host to the frame on the screen: the event is taken, the screen
// (changed in one cell, as the program's echo would change it) is rendered, the changed lines
// scaled and sent to the window. At the window's opening size (scale 4 where the screen allows).
void BM_KeyEventToPresentedFrame(benchmark::State& state) {
    WindowHost host(benchOptions());
    DisplayState display = menuScreen();
    host.attach(display);
    pushTyped("x");
    host.waitKey();  // the first frame, drawn whole
    std::uint8_t character = 'A';
    for (auto _ : state) {
        display.text.setCell(17, 10, TextCell{character, 0x07});
        character = character == 'Z' ? 'A' : static_cast<std::uint8_t>(character + 1);
        pushTyped("x");
        benchmark::DoNotOptimize(host.waitKey());
    }
    state.SetLabel(SDL_GetCurrentVideoDriver());
}
BENCHMARK(BM_KeyEventToPresentedFrame)->Unit(benchmark::kMicrosecond);

// A palette change repaints everything: the worst case of a key press.
void BM_PaletteKeyToPresentedFrame(benchmark::State& state) {
    WindowHost host(benchOptions());
    DisplayState display = imageMakerScreen();
    host.attach(display);
    pushTyped("x");
    host.waitKey();
    for (auto _ : state) {
        display.palette ^= 1;
        pushTyped("x");
        benchmark::DoNotOptimize(host.waitKey());
    }
    state.SetLabel(SDL_GetCurrentVideoDriver());
}
BENCHMARK(BM_PaletteKeyToPresentedFrame)->Unit(benchmark::kMicrosecond);

// Opening the window (SDL's video started, the window made) to its first frame shown.
void BM_OpenWindowToFirstFrame(benchmark::State& state) {
    const DisplayState& display = menuScreen();
    std::optional<WindowHost> host;
    for (auto _ : state) {
        host.emplace(benchOptions());
        host->attach(display);
        pushTyped("x");
        benchmark::DoNotOptimize(host->waitKey());
        state.PauseTiming();  // closing is not part of it
        host.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenWindowToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

// A tone asked for until the sound device takes its first samples; the device then plays them
// within its own buffer of 256 samples (5.3 ms at 48 kHz). Needs a sound device, or SDL's
// disk or dummy audio driver (SDL_AUDIODRIVER), which take samples at the pace a device would.
void BM_ToneAskedToTakenByDevice(benchmark::State& state) {
    Speaker speaker(kDefaultVolume_percent, false);
    speaker.open();
    if (!speaker.audible()) {
        state.SkipWithError("no sound device");
        return;
    }
    const std::vector<Tone> tone = {{440.0, 20.0}};
    for (auto _ : state) {
        speaker.sound(tone);
        const std::uint32_t queued = speaker.waitingBytes();
        while (speaker.waitingBytes() >= queued && queued != 0) {
        }
        state.PauseTiming();
        while (speaker.waitingBytes() != 0) SDL_Delay(1);
        SDL_Delay(10);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ToneAskedToTakenByDevice)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace
}  // namespace tambri

#endif
