#include "hosts/browser/BrowserHost.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>
#include <vector>

#include "hosts/browser/Page.h"
#include "pc/DisplayState.h"
#include "pc/MusicString.h"
#include "picture/PngWriter.h"
#include "picture/SharpScaler.h"
#include "picture/ShownScreen.h"
#include "sound/SquareWave.h"

namespace tambri {

namespace {

// The main menu asks "CHOOSE :" on row 17 of the text screen. There nothing is under way: a
// picture or a setup is done with or given up.
bool atMainMenu(const std::vector<std::string>& rows) {
    constexpr std::size_t kQuestionRow = 17;
    return rows.size() >= kQuestionRow && rows[kQuestionRow - 1].starts_with("CHOOSE :");
}

}  // namespace

BrowserHost::BrowserHost(std::filesystem::path folder) : folder_(std::move(folder)), lastInput_ms_(Page::now_ms()) {
    folderState_ = folder_.state();
}

double BrowserHost::clock_ms() const { return Page::now_ms(); }

void BrowserHost::rest(int timeout_ms) {
    // While the program waits for a key, the only time to keep is the cursor's next blink. Long
    // after the last key, the sleep lasts until the next one, once the screen was last shown
    // with the cursor lit and it still would be.
    const double now_ms = Page::now_ms();
    const auto shown_ms = static_cast<std::uint64_t>(lastShown_ms_);
    const bool lit = cursorBlinkOn(shown_ms) && now_ms < lastShown_ms_ + msToNextCursorBlink(shown_ms) - 1;
    if (waitingForKey() && timeout_ms >= 0 && lit && now_ms - lastInput_ms_ >= kBlinkingAfterInput_ms) timeout_ms = -1;
    Page::sleep(timeout_ms);
}

void BrowserHost::showPicture(const RgbImage& picture, Rgb border) {
    lastShown_ms_ = Page::now_ms();
    border_ = border;
    const RowSpan rows = screen_.show(picture, border);
    Page::showRows(screen_.pixels(), screen_.width(), screen_.height(), rows);
}

// The canvas finds the lines that changed itself.
void BrowserHost::showArea(const RgbImage& picture, const PictureArea&) { showPicture(picture, border_); }

void BrowserHost::settle() {
    std::string state = folder_.state();
    if (state == folderState_) return;
    folderState_ = std::move(state);
    Page::filesChanged();
}

void BrowserHost::play(std::string_view, std::span<const Tone> tones, bool foreground) {
    const double length_ms = std::accumulate(
        tones.begin(), tones.end(), 0.0, [](double sum, const Tone& tone) { return sum + tone.duration_ms; });
    // Timing is kept by the clock, as the window's is, so a muted page takes as long.
    soundEnd_ms_ = std::max(soundEnd_ms_, Page::now_ms()) + length_ms;
    const int rate_hz = Page::sampleRate_hz();
    const std::vector<std::int16_t> samples =
        rate_hz > 0 ? squareWave(tones, rate_hz, kDefaultVolume_percent) : std::vector<std::int16_t>{};
    Page::sound(tones, samples);
    if (foreground) stayResponsiveUntil(soundEnd_ms_);
}

void BrowserHost::beep() {
    const Tone tone = beepTone();
    play({}, std::span<const Tone>(&tone, 1), true);
}

// The page shows the colours as they are; nothing to do on notice.
void BrowserHost::coloursApplied(int, int) {}

// A file written keeps what was typed before it: a Save, a setup's settings.
void BrowserHost::fileOpened(FileAccess access, std::string_view) {
    if (access == FileAccess::Write) inputSinceWrite_ = false;
}

void BrowserHost::pointerPressed(int x, int y) {
    if (const std::optional<PicturePoint> spot = screen_.pictureSpotAt(x, y)) {
        queuePointer(PointerPress{spot->x, spot->y});
        inputSinceWrite_ = true;
        lastInput_ms_ = Page::now_ms();
    }
}

bool BrowserHost::workUnderWay() const {
    if (ended_ || !inputSinceWrite_ || display() == nullptr) return false;
    return !atMainMenu(screenRows(*display()));
}

PageKey::Action BrowserHost::keyPressed(const BrowserKeyPress& press) {
    PageKey pageKey = pageKeyOf(press);
    switch (pageKey.action) {
    case PageKey::Action::Pc:
        queueKey(std::move(pageKey.key));
        inputSinceWrite_ = true;
        lastInput_ms_ = Page::now_ms();
        break;
    case PageKey::Action::Screenshot:
        takeScreenshot();
        break;
    default:
        break;
    }
    return pageKey.action;
}

void BrowserHost::resized(int width, int height) {
    screen_.resize(width, height);
    present(false);
}

void BrowserHost::setShape(PixelShape shape) {
    screen_.setShape(shape);
    present(false);
}

void BrowserHost::takeScreenshot() {
    const std::optional<RgbImage> screen = screenshot();
    if (!screen) return;
    Page::downloadScreenshot(encodePng(*screen),
                             encodePng(scaledSharp(*screen, kMonitorShotWidth, kMonitorShotHeight)));
}

void BrowserHost::filesChangedByPage() {
    folderState_ = folder_.state();
    Page::filesChanged();
}

void BrowserHost::showEnd(bool failure, std::string_view report) {
    present(true);
    settle();
    Page::ended(failure, report);
    restartAsked_ = false;
    ended_ = true;
    clearKeys();
    while (!restartAsked_) Page::sleep(-1);
    clearKeys();
    ended_ = false;
    inputSinceWrite_ = false;
    lastInput_ms_ = Page::now_ms();
    Page::started();
}

void BrowserHost::restart() { restartAsked_ = true; }

}  // namespace tambri
