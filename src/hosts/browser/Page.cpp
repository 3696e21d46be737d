#include "hosts/browser/Page.h"

#include <chrono>
#include <string>
#include <vector>

// Implemented in JavaScript (web/library_page.js), each handing its arguments to the page object
// that web/page.js gives the module. Pointers are offsets into the module's memory; the page
// reads what it needs at once.
extern "C" {
void tambriPageShowRows(const std::uint32_t* pixels, int width, int height, int first, int last);
// Asyncify: the program sleeps until the page wakes it.
void tambriPageSleep(int timeout_ms);
int tambriPageSampleRate();
void tambriPageSound(const double* tones, int toneCount, const std::int16_t* samples, int sampleCount);
void tambriPageFilesChanged();
void tambriPageEnded(int failure, const char* report, int length);
void tambriPageStarted();
void tambriPageDownload(const char* name, int nameLength, const char* bytes, int size, const char* mime,
                        int mimeLength);
void tambriPageScreenshot(const char* native, int nativeSize, const char* monitor, int monitorSize);
// Asyncify: the program sleeps until the folder's files are there.
void tambriPageOpenStoredFolder(const char* folder, int length);
}

namespace tambri::Page {

namespace {

int sizeOf(std::string_view text) { return static_cast<int>(text.size()); }

}  // namespace

double now_ms() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void showRows(std::span<const std::uint32_t> pixels, int width, int height, RowSpan rows) {
    if (rows.empty()) return;
    tambriPageShowRows(pixels.data(), width, height, rows.first, rows.last);
}

void sleep(int timeout_ms) { tambriPageSleep(timeout_ms); }

int sampleRate_hz() { return tambriPageSampleRate(); }

void sound(std::span<const Tone> tones, std::span<const std::int16_t> samples) {
    // The page reads each tone as two numbers: its frequency, then its length.
    std::vector<double> numbers;
    numbers.reserve(2 * tones.size());
    for (const Tone& tone : tones) {
        numbers.push_back(tone.frequency_hz);
        numbers.push_back(tone.duration_ms);
    }
    tambriPageSound(numbers.data(), static_cast<int>(tones.size()), samples.data(), static_cast<int>(samples.size()));
}

void filesChanged() { tambriPageFilesChanged(); }

void ended(bool failure, std::string_view report) { tambriPageEnded(failure ? 1 : 0, report.data(), sizeOf(report)); }

void started() { tambriPageStarted(); }

void download(std::string_view name, std::string_view bytes, std::string_view mimeType) {
    tambriPageDownload(name.data(), sizeOf(name), bytes.data(), sizeOf(bytes), mimeType.data(), sizeOf(mimeType));
}

void downloadScreenshot(std::string_view native, std::string_view monitor) {
    tambriPageScreenshot(native.data(), sizeOf(native), monitor.data(), sizeOf(monitor));
}

void openStoredFolder(std::string_view folder) { tambriPageOpenStoredFolder(folder.data(), sizeOf(folder)); }

}  // namespace tambri::Page
