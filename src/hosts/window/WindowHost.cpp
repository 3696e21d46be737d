#include "hosts/window/WindowHost.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <iostream>
#include <string>
#include <utility>

#include "hosts/window/DisplayLoss.h"
#include "hosts/window/EndingSignals.h"
#include "hosts/window/KeyboardMapping.h"
#include "hosts/window/Screenshot.h"
#include "pc/DisplayState.h"
#include "pc/MusicString.h"
#include "platform/ProgramFlow.h"

namespace tambri {

namespace {

// How long a notice stays in the window's title.
constexpr double kNotice_ms = 2500;
// While the program polls, the host naps this long between looks at the keyboard, so that a
// polling loop costs no processor time worth mentioning.
constexpr int kPollNap_ms = 10;

double nowMs() { return static_cast<double>(SDL_GetTicks64()); }

}  // namespace

WindowHost::SdlLifetime::~SdlLifetime() { SDL_Quit(); }

WindowHost::WindowHost(const WindowOptions& options)
    : options_(options),
      screen_(options.scale, options.scaleGiven, options.fullscreen, options.shape),
      speaker_(options.volume_percent, options.mute) {
    for (const std::string& note : screen_.openingNotes()) std::cerr << "tambri: " << note << '\n';
    if (screen_.onX11()) watchTheWindow(screen_.window());
    SDL_StartTextInput();
}

WindowHost::~WindowHost() { SDL_StopTextInput(); }

void WindowHost::attach(const DisplayState& display) { display_ = &display; }

void WindowHost::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        endingSignal_ = EndingSignals::received();
        throw SessionEnd{SessionEnd::Reason::WindowClosed};
    case SDL_SYSWMEVENT:
        // Destroyed by another program: as good as closed.
        if (windowDestroyed(event)) throw SessionEnd{SessionEnd::Reason::WindowClosed};
        break;
    case SDL_TEXTINPUT:
        for (KeyText& key : keysOfText(event.text.text)) keys_.push_back(std::move(key));
        break;
    case SDL_KEYDOWN:
        if (const std::optional<WindowCommand> command = windowCommandOf(event.key.keysym)) {
            // A window key held down does its work once.
            if (event.key.repeat != 0) break;
            if (*command == WindowCommand::ToggleFullscreen) {
                screen_.toggleFullscreen();
                needsPresent_ = true;
            } else {
                takeScreenshot();
            }
        } else if (std::optional<KeyText> alt = altKeyOf(event.key.keysym)) {
            takeAltKey(event.key.keysym, std::move(*alt));
        } else if (std::optional<KeyText> key = keyOfKeyPress(event.key.keysym)) {
            keys_.push_back(std::move(*key));
        }
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
            screen_.invalidate();
            needsPresent_ = true;
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
}

void WindowHost::takeAltKey(const SDL_Keysym& key, KeyText pcKey) {
    // The text the key press brings is the next event, queued with it. Alt takes the place of
    // the key's own character; text that AltGr makes of the key is typed instead.
    SDL_Event next;
    if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 && next.type == SDL_TEXTINPUT) {
        if (!isTextOfAltKey(key, next.text.text)) return;
        SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT);
    }
    keys_.push_back(std::move(pcKey));
}

void WindowHost::endIfTheWindowIsGone() {
    if (windowDestroyed()) throw SessionEnd{SessionEnd::Reason::WindowClosed};
}

void WindowHost::takeWaitingEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) handle(event);
    endIfTheWindowIsGone();
}

void WindowHost::sleepForEvent(int timeout_ms) {
    SDL_Event event;
    const int got = timeout_ms < 0 ? SDL_WaitEvent(&event) : SDL_WaitEventTimeout(&event, timeout_ms);
    if (got != 0) handle(event);
    endIfTheWindowIsGone();
}

void WindowHost::tellOfSilence() {
    if (const std::optional<std::string> notice = speaker_.takeNotice()) std::cerr << "tambri: " << *notice << '\n';
}

bool WindowHost::cursorShown() const {
    return display_ != nullptr && display_->cursorVisible && cursorBlinkOn(SDL_GetTicks64());
}

int WindowHost::msToNextChange() const {
    int wait_ms = -1;
    if (display_ != nullptr && display_->cursorVisible) {
        wait_ms = msToNextCursorBlink(SDL_GetTicks64());
    }
    if (noticeEnd_ms_ > 0) {
        const int notice_ms = std::max(0, static_cast<int>(std::ceil(noticeEnd_ms_ - nowMs())));
        wait_ms = wait_ms < 0 ? notice_ms : std::min(wait_ms, notice_ms);
    }
    if (const int idle_ms = speaker_.msUntilIdle(); idle_ms >= 0) {
        wait_ms = wait_ms < 0 ? idle_ms : std::min(wait_ms, idle_ms);
    }
    return wait_ms;
}

void WindowHost::endTimedThings() {
    if (noticeEnd_ms_ > 0 && nowMs() >= noticeEnd_ms_) {
        noticeEnd_ms_ = 0;
        screen_.setTitleNotice("");
    }
    speaker_.sleepIfIdle();
}

void WindowHost::present(bool afresh) {
    needsPresent_ = false;
    if (display_ == nullptr) return;
    if (afresh || !shown_.rendered()) {
        shown_.render(*display_, cursorShown());
    } else {
        shown_.blink(*display_, cursorShown());
    }
    screen_.show(shown_.picture(), borderColour(*display_));
}

void WindowHost::presentCursorPhase() {
    if (display_ == nullptr) return;
    const PictureArea cell = shown_.blink(*display_, cursorShown());
    if (!cell.empty()) screen_.showArea(shown_.picture(), cell);
}

void WindowHost::presentWhatChanged() {
    if (needsPresent_) {
        present(false);
    } else if (cursorShown() != shown_.cursorOn()) {
        presentCursorPhase();
    }
}

KeyText WindowHost::waitKey() {
    takeWaitingEvents();
    present(true);
    while (keys_.empty()) {
        sleepForEvent(msToNextChange());
        endTimedThings();
        presentWhatChanged();
    }
    KeyText key = std::move(keys_.front());
    keys_.pop_front();
    return key;
}

KeyText WindowHost::pollKey() {
    takeWaitingEvents();
    if (keys_.empty()) {
        present(true);
        sleepForEvent(kPollNap_ms);
        endTimedThings();
    }
    if (keys_.empty()) return {};
    KeyText key = std::move(keys_.front());
    keys_.pop_front();
    return key;
}

void WindowHost::stayResponsiveUntil(double end_ms) {
    takeWaitingEvents();
    present(true);
    for (double now_ms = nowMs(); now_ms < end_ms; now_ms = nowMs()) {
        int timeout_ms = static_cast<int>(std::ceil(end_ms - now_ms));
        if (const int change_ms = msToNextChange(); change_ms >= 0) timeout_ms = std::min(timeout_ms, change_ms);
        sleepForEvent(timeout_ms);
        endTimedThings();
        presentWhatChanged();
    }
}

void WindowHost::play(std::string_view, std::span<const Tone> tones, bool foreground) {
    const double end_ms = speaker_.sound(tones);
    tellOfSilence();
    if (foreground) stayResponsiveUntil(end_ms);
}

void WindowHost::beep() {
    const Tone tone = beepTone();
    const double end_ms = speaker_.sound(std::span<const Tone>(&tone, 1));
    tellOfSilence();
    stayResponsiveUntil(end_ms);
}

void WindowHost::pause(int duration_ms) { stayResponsiveUntil(nowMs() + duration_ms); }

void WindowHost::takeScreenshot() {
    if (display_ == nullptr) return;
    // The screen as the program left it: the blinking cursor is the window's, not the screen's.
    RgbImage screen;
    renderDisplay(*display_, screen);
    // Said in the window itself for a while, as well as on standard error: whoever pressed the
    // keys is looking at the window.
    std::string notice;
    try {
        const ScreenshotFiles files = saveScreenshot(screen, options_.screenshotDirectory);
        notice =
            "screenshot " + files.native.filename().string() + " and " + files.monitor.filename().string() + " written";
    } catch (const std::exception& error) {
        // A screenshot that cannot be written must not end the program's work.
        notice = "no screenshot: " + std::string(error.what());
    }
    std::cerr << "tambri: " << notice << '\n';
    screen_.setTitleNotice(notice);
    noticeEnd_ms_ = nowMs() + kNotice_ms;
}

// The window shows the colours and files as they are; nothing to do on notice.
void WindowHost::coloursApplied(int, int) {}
void WindowHost::fileOpened(FileAccess, std::string_view) {}

}  // namespace tambri
