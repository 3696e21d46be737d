#pragma once

#include <deque>
#include <filesystem>
#include <string_view>

#include "hosts/window/EndingSignals.h"
#include "hosts/window/ScreenWindow.h"
#include "hosts/window/Speaker.h"
#include "pc/Host.h"
#include "picture/PictureLayout.h"
#include "picture/Rendering.h"
#include "picture/ShownScreen.h"

union SDL_Event;
struct SDL_Keysym;

namespace tambri {

constexpr int kDefaultVolume_percent = 50;

struct WindowOptions {
    int scale = kLargestOpeningScale;  // rows a PC line takes in the opening window
    bool scaleGiven = false;           // if not, a smaller scale is taken when the window would not fit
    bool fullscreen = false;
    PixelShape shape = PixelShape::Monitor;
    int volume_percent = kDefaultVolume_percent;
    bool mute = false;
    std::filesystem::path screenshotDirectory = ".";
};

// The PC's screen in a window, as a CGA monitor showed it, with the keyboard's presses turned
// into PC keys and the speaker's tones on the sound device. While the program waits for a key,
// a tone or a pause, the window stays responsive and the process sleeps. Closing the window,
// another program destroying it, or SIGINT, SIGTERM or SIGHUP ends the session with SessionEnd.
class WindowHost final : public Host {
public:
    // Throws WindowUnavailable.
    explicit WindowHost(const WindowOptions& options);
    ~WindowHost() override;
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    void attach(const DisplayState& display) override;
    void detach() override { display_ = nullptr; }
    KeyText waitKey() override;
    KeyText pollKey() override;
    void play(std::string_view music, std::span<const Tone> tones, bool foreground) override;
    void beep() override;
    void pause(int duration_ms) override;
    void coloursApplied(int background, int palette) override;
    void fileOpened(FileAccess access, std::string_view name) override;

    ScreenWindow& screenWindow() { return screen_; }

    // The signal (SIGINT, SIGTERM, SIGHUP) that ended the session, or 0 when it was not one:
    // the window closed, or destroyed by another program.
    int endingSignal() const { return endingSignal_; }

private:
    void handle(const SDL_Event& event);
    // Queues the PC's key for Alt with a letter or digit, unless the key press types what AltGr
    // makes of it.
    void takeAltKey(const SDL_Keysym& key, KeyText pcKey);
    // Ends the session when another program has destroyed the window.
    void endIfTheWindowIsGone();
    // Says, once, that tones are silent for want of a sound device.
    void tellOfSilence();
    void takeWaitingEvents();
    // Sleeps until an event comes or `timeout_ms` passes (-1: no limit), then handles it.
    void sleepForEvent(int timeout_ms);
    // Shows the screen; `afresh` when the program may have changed it since the last time,
    // otherwise only the cursor's blink or the window has.
    void present(bool afresh);
    // Shows the cursor's new phase of its blink, redrawing nothing but its cell.
    void presentCursorPhase();
    // Shows what changed while the program waits: the window's pixels, or the cursor's blink.
    void presentWhatChanged();
    bool cursorShown() const;
    // How long until the blinking cursor or a notice in the title changes, or the speaker may
    // sleep; -1 when none will.
    int msToNextChange() const;
    // Takes a notice whose time is up out of the title, and lets an idle speaker sleep.
    void endTimedThings();
    // Keeps the window alive until SDL's clock reaches `end_ms`, keys typed meanwhile kept.
    void stayResponsiveUntil(double end_ms);
    void takeScreenshot();

    // SDL as a whole, ended after the window and the speaker: only SDL_Quit lets go of what
    // SDL took on its own when its video started (a D-Bus connection on Linux).
    struct SdlLifetime {
        SdlLifetime() = default;
        ~SdlLifetime();
        SdlLifetime(const SdlLifetime&) = delete;
        SdlLifetime& operator=(const SdlLifetime&) = delete;
    };

    SdlLifetime sdl_;
    WindowOptions options_;
    ScreenWindow screen_;
    EndingSignals signals_;  // after SDL's events start, gone before they end
    int endingSignal_ = 0;
    Speaker speaker_;
    const DisplayState* display_ = nullptr;
    ShownScreen shown_;
    std::deque<KeyText> keys_;  // the PC's type-ahead buffer
    bool needsPresent_ = true;
    double noticeEnd_ms_ = 0;  // when the title's notice goes; 0 when there is none
};

}  // namespace tambri
