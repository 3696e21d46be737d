#include "hosts/browser/Page.h"

#include <emscripten.h>

#include <string>

// Each function hands its arguments to the page object that web/page.js gives the module.
// Pointers are offsets into the module's memory; the page reads what it needs at once.

// clang-format off
EM_JS(void, tambriPageShowRows, (const std::uint32_t* pixels, int width, int height, int first, int last), {
    Module.page.showRows(pixels, width, height, first, last);
});
EM_ASYNC_JS(void, tambriPageSleep, (int timeout_ms), {
    await Module.page.sleep(timeout_ms);
});
EM_JS(int, tambriPageSampleRate, (), {
    return Module.page.sampleRate();
});
EM_JS(void, tambriPageSound, (const double* tones, int toneCount, const std::int16_t* samples, int sampleCount), {
    Module.page.sound(tones, toneCount, samples, sampleCount);
});
EM_JS(void, tambriPageFilesChanged, (), {
    Module.page.filesChanged();
});
EM_JS(void, tambriPageEnded, (int failure, const char* report, int length), {
    Module.page.ended(failure !== 0, UTF8ToString(report, length));
});
EM_JS(void, tambriPageStarted, (), {
    Module.page.started();
});
EM_JS(void, tambriPageDownload, (const char* name, int nameLength, const char* bytes, int size, const char* mime,
                                 int mimeLength), {
    Module.page.download(UTF8ToString(name, nameLength), HEAPU8.slice(bytes, bytes + size),
                         UTF8ToString(mime, mimeLength));
});
EM_JS(void, tambriPageScreenshot, (const char* native, int nativeSize, const char* monitor, int monitorSize), {
    Module.page.downloadScreenshot(HEAPU8.slice(native, native + nativeSize),
                                   HEAPU8.slice(monitor, monitor + monitorSize));
});
EM_ASYNC_JS(void, tambriPageOpenStoredFolder, (const char* folder, int length), {
    await Module.page.openStoredFolder(UTF8ToString(folder, length));
});
// clang-format on

namespace tambri::page {

namespace {

int sizeOf(std::string_view text) { return static_cast<int>(text.size()); }

}  // namespace

double now_ms() { return emscripten_get_now(); }

void showRows(std::span<const std::uint32_t> pixels, int width, int height, RowSpan rows) {
    if (rows.empty()) return;
    tambriPageShowRows(pixels.data(), width, height, rows.first, rows.last);
}

void sleep(int timeout_ms) { tambriPageSleep(timeout_ms); }

int sampleRate_hz() { return tambriPageSampleRate(); }

void sound(std::span<const Tone> tones, std::span<const std::int16_t> samples) {
    static_assert(sizeof(Tone) == 2 * sizeof(double), "the page reads a tone as two doubles");
    tambriPageSound(reinterpret_cast<const double*>(tones.data()),
                    static_cast<int>(tones.size()),
                    samples.data(),
                    static_cast<int>(samples.size()));
}

void filesChanged() { tambriPageFilesChanged(); }

void ended(bool failure, std::string_view report) { tambriPageEnded(failure ? 1 : 0, report.data(), sizeOf(report)); }

void started() { tambriPageStarted(); }

void download(std::string_view name, std::string_view bytes, std::string_view mimeType) {
    tambriPageDownload(
        name.data(), sizeOf(name), bytes.data(), sizeOf(bytes), mimeType.data(), sizeOf(mimeType));
}

void downloadScreenshot(std::string_view native, std::string_view monitor) {
    tambriPageScreenshot(native.data(), sizeOf(native), monitor.data(), sizeOf(monitor));
}

void openStoredFolder(std::string_view folder) { tambriPageOpenStoredFolder(folder.data(), sizeOf(folder)); }

}  // namespace tambri::page
