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
#include "sound/SquareWave.h"

namespace tambri {

namespace {

// While the program polls, the page has its turn this long between looks at the keys.
constexpr int kPollNap_ms = 10;
// The window's default level.
constexpr int kVolume_percent = 50;

}  // namespace

BrowserHost::BrowserHost(std::filesystem::path folder) : folder_(std::move(folder)) { folderState_ = folder_.state(); }

void BrowserHost::attach(const DisplayState& display) {
    display_ = &display;
    shown_ = {};
}

void BrowserHost::detach() { display_ = nullptr; }

bool BrowserHost::cursorShown() const {
    return display_ != nullptr && display_->cursorVisible && cursorBlinkOn(static_cast<std::uint64_t>(Page::now_ms()));
}

int BrowserHost::msToNextBlink() const {
    if (display_ == nullptr || !display_->cursorVisible) return -1;
    return msToNextCursorBlink(static_cast<std::uint64_t>(Page::now_ms()));
}

void BrowserHost::present(bool afresh) {
    if (display_ == nullptr) return;
    if (afresh || !shown_.rendered()) {
        shown_.render(*display_, cursorShown());
    } else {
        shown_.blink(*display_, cursorShown());
    }
    const RowSpan rows = screen_.show(shown_.picture(), borderColour(*display_));
    Page::showRows(screen_.pixels(), screen_.width(), screen_.height(), rows);
}

void BrowserHost::storeChangedFiles() {
    std::string state = folder_.state();
    if (state == folderState_) return;
    folderState_ = std::move(state);
    Page::filesChanged();
}

KeyText BrowserHost::takeKey() {
    KeyText key = std::move(keys_.front());
    keys_.pop_front();
    return key;
}

KeyText BrowserHost::waitKey() {
    present(true);
    storeChangedFiles();
    while (keys_.empty()) {
        sleepingForKey_ = true;
        Page::sleep(msToNextBlink());
        sleepingForKey_ = false;
        if (cursorShown() != shown_.cursorOn()) present(false);
    }
    return takeKey();
}

KeyText BrowserHost::pollKey() {
    if (keys_.empty()) {
        present(true);
        Page::sleep(kPollNap_ms);
    }
    if (keys_.empty()) return {};
    return takeKey();
}

void BrowserHost::stayResponsiveUntil(double end_ms) {
    present(true);
    storeChangedFiles();
    for (double now_ms = Page::now_ms(); now_ms < end_ms; now_ms = Page::now_ms()) {
        int timeout_ms = static_cast<int>(std::ceil(end_ms - now_ms));
        if (const int blink_ms = msToNextBlink(); blink_ms >= 0) timeout_ms = std::min(timeout_ms, blink_ms);
        Page::sleep(timeout_ms);
        if (cursorShown() != shown_.cursorOn()) present(false);
    }
}

void BrowserHost::play(std::string_view, std::span<const Tone> tones, bool foreground) {
    const double length_ms = std::accumulate(
        tones.begin(), tones.end(), 0.0, [](double sum, const Tone& tone) { return sum + tone.duration_ms; });
    // Timing is kept by the clock, as the window's is, so a muted page takes as long.
    soundEnd_ms_ = std::max(soundEnd_ms_, Page::now_ms()) + length_ms;
    const int rate_hz = Page::sampleRate_hz();
    const std::vector<std::int16_t> samples =
        rate_hz > 0 ? squareWave(tones, rate_hz, kVolume_percent) : std::vector<std::int16_t>{};
    Page::sound(tones, samples);
    if (foreground) stayResponsiveUntil(soundEnd_ms_);
}

void BrowserHost::beep() {
    const Tone tone = beepTone();
    play({}, std::span<const Tone>(&tone, 1), true);
}

void BrowserHost::pause(int duration_ms) { stayResponsiveUntil(Page::now_ms() + duration_ms); }

// The page shows the colours and files as they are; nothing to do on notice.
void BrowserHost::coloursApplied(int, int) {}
void BrowserHost::fileOpened(FileAccess, std::string_view) {}

PageKey::Action BrowserHost::keyPressed(const BrowserKeyPress& press) {
    PageKey pageKey = pageKeyOf(press);
    switch (pageKey.action) {
    case PageKey::Action::Pc:
        keys_.push_back(std::move(pageKey.key));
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
    if (display_ == nullptr) return;
    // The screen as the program left it: the blinking cursor is the page's, not the screen's.
    RgbImage screen;
    renderDisplay(*display_, screen);
    Page::downloadScreenshot(encodePng(screen), encodePng(scaledSharp(screen, kMonitorShotWidth, kMonitorShotHeight)));
}

void BrowserHost::filesChangedByPage() {
    folderState_ = folder_.state();
    Page::filesChanged();
}

void BrowserHost::showEnd(bool failure, std::string_view report) {
    present(true);
    storeChangedFiles();
    Page::ended(failure, report);
    restartAsked_ = false;
    keys_.clear();
    while (!restartAsked_) Page::sleep(-1);
    keys_.clear();
    Page::started();
}

void BrowserHost::restart() { restartAsked_ = true; }

}  // namespace tambri
