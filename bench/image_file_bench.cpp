// Save and Get of the largest image, from the Enter that ends the name to the help line: what a
// person waits for after naming the file. Save includes making the file safe on the disk.

#include <benchmark/benchmark.h>

#include <deque>
#include <filesystem>
#include <random>
#include <string>

#include "image/EditScreen.h"
#include "image/FailableStep.h"
#include "image/ImageFile.h"
#include "image/ImageMaker.h"
#include "image/ImageModel.h"
#include "pc/EmulatedPc.h"
#include "platform/ProgramFlow.h"

namespace tambri {
namespace {

// A host that types the keys it is given and shows nothing.
class TypingHost final : public Host {
public:
    void type(std::string_view text) {
        for (const char character : text)
            keys_.emplace_back(1, character == '\n' ? static_cast<char>(KeyChar::Enter) : character);
    }
    void attach(const DisplayState&) override {}
    void detach() override {}
    KeyText waitKey() override { return pollKey(); }
    KeyText pollKey() override {
        if (keys_.empty()) throw SessionEnd{SessionEnd::Reason::KeysExhausted};
        KeyText key = keys_.front();
        keys_.pop_front();
        return key;
    }
    void play(std::string_view, std::span<const Tone>, bool) override {}
    void beep() override {}
    void pause(int) override {}
    void coloursApplied(int, int) override {}
    void fileOpened(FileAccess, std::string_view) override {}

private:
    std::deque<KeyText> keys_;
};

// A directory of its own for the benchmark's files, removed afterwards.
class BenchDirectory {
public:
    BenchDirectory() {
        std::random_device seed;
        path_ = std::filesystem::temp_directory_path() / ("tambri-bench-" + std::to_string(seed()));
        std::filesystem::create_directories(path_);
    }
    ~BenchDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The image maker's pieces with a 40 by 30 image of every colour on its editing screen.
struct LargestImage {
    BenchDirectory directory;
    TypingHost host;
    EmulatedPc pc{host, directory.path()};
    ImageModel model;
    CurrentStep currentStep;
    EditScreen screen{pc, pc, model, currentStep, ImageMaker::helpLine()};
    ImageFile files{pc, pc, model, screen, currentStep};

    LargestImage() {
        model.setSize(ImageModel::kMaximumWidth, ImageModel::kMaximumHeight);
        for (int y = 0; y < model.height(); ++y) {
            for (int x = 0; x < model.width(); ++x) model.setCell(x, y, static_cast<std::int16_t>((x + y) % 4));
        }
        screen.redrawFromTable();
        screen.showHelpLine();
    }
};

void BM_SaveLargestImage(benchmark::State& state) {
    LargestImage image;
    for (auto _ : state) {
        image.host.type("HOUSE\n");
        benchmark::DoNotOptimize(image.files.save());
    }
}
BENCHMARK(BM_SaveLargestImage)->Unit(benchmark::kMicrosecond);

void BM_GetLargestImage(benchmark::State& state) {
    LargestImage image;
    image.host.type("HOUSE\n");
    if (image.files.save() != SaveOutcome::Finished) state.SkipWithError("the image was not saved");
    for (auto _ : state) {
        image.host.type("HOUSE\n");
        if (image.files.get() != GetOutcome::Loaded) state.SkipWithError("the image did not load");
        image.screen.showHelpLine();
    }
}
BENCHMARK(BM_GetLargestImage)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tambri
