#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "hosts/interactive/InteractiveHost.h"
#include "hosts/window/EndingSignals.h"
#include "hosts/window/ScreenWindow.h"
#include "hosts/window/Speaker.h"
#include "picture/PictureLayout.h"
#include "sound/SquareWave.h"

union SDL_Event;
struct SDL_Keysym;

namespace tambri {

struct WindowOptions {
    int scale = kLargestOpeningScale;  // rows a PC line takes in the opening window
    bool scaleGiven = false;           // if not, a smaller scale is taken when the window would not fit
    bool fullscreen = false;
    PixelShape shape = PixelShape::Monitor;
    int volume_percent = kDefaultVolume_percent;
    bool mute = false;
    // The folder to keep the files in, made if missing (--folder); nullopt for the current
    // directory, unless `desktop` asks for TAMBRI in the home folder.
    std::optional<std::filesystem::path> folder;
    bool desktop = false;
};

// The PC's screen in a window, as a CGA monitor showed it, with the keyboard's presses turned
// into PC keys and the speaker's tones on the sound device. While the program waits for a key,
// a tone or a pause, the window stays responsive and the process sleeps. Closing the window,
// another program destroying it, or SIGINT, SIGTERM or SIGHUP ends the session with SessionEnd.
class WindowHost final : public InteractiveHost {
public:
    // Throws WindowUnavailable.
    explicit WindowHost(const WindowOptions& options);
    ~WindowHost() override;
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    void play(std::string_view music, std::span<const Tone> tones, bool foreground) override;
    void beep() override;
    void coloursApplied(int background, int palette) override;
    void fileOpened(FileAccess access, std::string_view name) override;

    ScreenWindow& screenWindow() { return screen_; }

    // The program works in `folder`: screenshots go there, and the title names it if `named`.
    void workIn(const std::filesystem::path& folder, bool named);

    // The signal (SIGINT, SIGTERM, SIGHUP) that ended the session, or 0 when it was not one:
    // the window closed, or destroyed by another program.
    int endingSignal() const { return endingSignal_; }

private:
    double clock_ms() const override;
    void rest(int timeout_ms) override;
    void takeWhatHappened() override;
    void showPicture(const RgbImage& picture, Rgb border) override;
    void showArea(const RgbImage& picture, const PictureArea& area) override;
    // A notice in the title goes, or the speaker may sleep.
    int msToOwnChange() const override;
    void endTimedThings() override;

    void handle(const SDL_Event& event);
    // Queues the PC's key for Alt with a letter or digit, unless the key press types what AltGr
    // makes of it.
    void takeAltKey(const SDL_Keysym& key, KeyText pcKey);
    // Ends the session when another program has destroyed the window.
    void endIfTheWindowIsGone();
    // Says, once, that tones are silent for want of a sound device.
    void tellOfSilence();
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
    std::filesystem::path folder_ = ".";
    ScreenWindow screen_;
    EndingSignals signals_;  // after SDL's events start, gone before they end
    int endingSignal_ = 0;
    Speaker speaker_;
    double noticeEnd_ms_ = 0;  // when the title's notice goes; 0 when there is none
};

}  // namespace tambri
