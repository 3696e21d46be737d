/*
 * Joins the PC model's host calls to an SDL window and speaker. SDL events become queued PC keys
 * and pointer presses, window commands (fullscreen, screenshot), or the end of the session.
 * Pictures are handed to ScreenWindow and tones to Speaker. Timed state (a title notice, the
 * speaker's idle close) is kept here: msToOwnChange says how long until endTimedThings has
 * something to do, so a caller can bound rest by it.
 */
#include "hosts/window/WindowHost.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <iostream>
#include <string>
#include <utility>

#include "files/WorkFolder.h"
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

double nowMs() { return static_cast<double>(SDL_GetTicks64()); }

}  // namespace

WindowHost::SdlLifetime::~SdlLifetime() { SDL_Quit(); }

WindowHost::WindowHost(const WindowOptions& options)
    : options_(options),
      screen_(options.scale, options.scaleGiven, options.fullscreen, options.shape),
      speaker_(options.volume_percent, options.mute) {
    // Notes about a --scale that was too small or too large are printed once, at start.
    for (const std::string& note : screen_.openingNotes()) std::cerr << "tambri: " << note << '\n';
    // The window is watched only under the x11 driver; windowDestroyed is then consulted on
    // SDL_SYSWMEVENT and after every wait.
    if (screen_.onX11()) watchTheWindow(screen_.window());
    // Without text input no SDL_TEXTINPUT events arrive; it is stopped again in the destructor.
    SDL_StartTextInput();
}

WindowHost::~WindowHost() { SDL_StopTextInput(); }

void WindowHost::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        // The signal EndingSignals reports, if any, is kept in endingSignal_ before the session
        // ends.
        endingSignal_ = EndingSignals::received();
        throw SessionEnd{SessionEnd::Reason::Closed};
    case SDL_SYSWMEVENT:
        // Destroyed by another program: as good as closed.
        if (windowDestroyed(event)) throw SessionEnd{SessionEnd::Reason::Closed};
        break;
    case SDL_TEXTINPUT:
        // One text event can carry several characters; each is queued as its own PC key.
        for (KeyText& key : keysOfText(event.text.text)) queueKey(std::move(key));
        break;
    case SDL_KEYDOWN:
        // Window commands are checked first, so their keys never reach the PC; Alt combinations
        // come before plain key presses.
        if (const std::optional<WindowCommand> command = windowCommandOf(event.key.keysym)) {
            // A window key held down does its work once.
            if (event.key.repeat != 0) break;
            if (*command == WindowCommand::ToggleFullscreen) {
                screen_.toggleFullscreen();
                showAgainSoon();
            } else {
                takeScreenshot();
            }
        } else if (std::optional<KeyText> alt = altKeyOf(event.key.keysym)) {
            takeAltKey(event.key.keysym, std::move(*alt));
        } else if (std::optional<KeyText> key = keyOfKeyPress(event.key.keysym)) {
            queueKey(std::move(*key));
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT) {
            // pictureSpotAt gives nothing on the border, before the first picture, or while the
            // window is invalid, so such clicks are dropped.
            if (const std::optional<PicturePoint> spot = screen_.pictureSpotAt(event.button.x, event.button.y)) {
                queuePointer(PointerPress{spot->x, spot->y});
            }
        }
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
            // Each of these events can leave the window's pixels stale: invalidate makes the next
            // show draw everything, and showAgainSoon asks for that show.
            screen_.invalidate();
            showAgainSoon();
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
    // The next event is only peeked at. Text that is not the Alt key's own makes this return
    // without queuing the Alt key, so that text is typed instead; the Alt key's own text is
    // removed so it is not typed as well.
    if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 && next.type == SDL_TEXTINPUT) {
        if (!isTextOfAltKey(key, next.text.text)) return;
        SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT);
    }
    queueKey(std::move(pcKey));
}

void WindowHost::endIfTheWindowIsGone() {
    if (windowDestroyed()) throw SessionEnd{SessionEnd::Reason::Closed};
}

void WindowHost::workIn(const std::filesystem::path& folder, bool named) {
    folder_ = folder;
    if (named) screen_.setFolderName(folderForTitle(folder));
}

double WindowHost::clock_ms() const { return nowMs(); }

void WindowHost::takeWhatHappened() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) handle(event);
    endIfTheWindowIsGone();
}

void WindowHost::rest(int timeout_ms) {
    SDL_Event event;
    // A negative timeout waits without limit; a result of 0 means timeout or error, and nothing is
    // handled.
    const int got = timeout_ms < 0 ? SDL_WaitEvent(&event) : SDL_WaitEventTimeout(&event, timeout_ms);
    if (got != 0) handle(event);
    endIfTheWindowIsGone();
}

void WindowHost::tellOfSilence() {
    if (const std::optional<std::string> notice = speaker_.takeNotice()) std::cerr << "tambri: " << *notice << '\n';
}

int WindowHost::msToOwnChange() const {
    int wait_ms = speaker_.msUntilIdle();
    if (noticeEnd_ms_ > 0) {
        const int notice_ms = std::max(0, static_cast<int>(std::ceil(noticeEnd_ms_ - nowMs())));
        // With the device asleep (-1) and a notice ending in 1200 ms, the result is 1200; with the
        // speaker at 300 it is 300. No notice leaves the speaker's value.
        wait_ms = wait_ms < 0 ? notice_ms : std::min(wait_ms, notice_ms);
    }
    return wait_ms;
}

void WindowHost::endTimedThings() {
    // noticeEnd_ms_ is 0 while no notice is shown.
    if (noticeEnd_ms_ > 0 && nowMs() >= noticeEnd_ms_) {
        noticeEnd_ms_ = 0;
        screen_.setTitleNotice("");
    }
    speaker_.sleepIfIdle();
}

void WindowHost::showPicture(const RgbImage& picture, Rgb border) { screen_.show(picture, border); }

void WindowHost::showArea(const RgbImage& picture, const PictureArea& area) { screen_.showArea(picture, area); }

void WindowHost::play(std::string_view, std::span<const Tone> tones, bool foreground) {
    const double end_ms = speaker_.sound(tones);
    // Called after each sound, so the one-time no-device line is printed right after the first
    // tone is tried.
    tellOfSilence();
    // A foreground tune holds the caller, still taking events, until its tones end; a background
    // one returns at once.
    if (foreground) stayResponsiveUntil(end_ms);
}

void WindowHost::beep() {
    const Tone tone = beepTone();
    const double end_ms = speaker_.sound(std::span<const Tone>(&tone, 1));
    tellOfSilence();
    stayResponsiveUntil(end_ms);
}

void WindowHost::takeScreenshot() {
    // When screenshot() gives no picture, the keys do nothing at all.
    const std::optional<RgbImage> screen = screenshot();
    if (!screen) return;
    // Said in the window itself for a while, as well as on standard error: whoever pressed the
    // keys is looking at the window.
    std::string notice;
    try {
        const ScreenshotFiles files = saveScreenshot(*screen, folder_);
        notice =
            "screenshot " + files.native.filename().string() + " and " + files.monitor.filename().string() + " written";
    } catch (const std::exception& error) {
        // A screenshot that cannot be written must not end the program's work.
        notice = "no screenshot: " + std::string(error.what());
    }
    std::cerr << "tambri: " << notice << '\n';
    screen_.setTitleNotice(notice);
    // endTimedThings clears the notice once this time has passed.
    noticeEnd_ms_ = nowMs() + kNotice_ms;
}

// The window shows the colours and files as they are; nothing to do on notice.
void WindowHost::coloursApplied(int, int) {}
void WindowHost::fileOpened(FileAccess, std::string_view) {}

}  // namespace tambri
