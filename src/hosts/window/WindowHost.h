#pragma once

#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string_view>

#include "platform/Host.h"
#include "platform/Rendering.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace tambri {

struct WindowOptions {
    int scale = 2;
    bool scaleGiven = false;  // if not, a smaller scale is taken when the window would not fit
    bool fullscreen = false;
    bool mute = false;
};

// No window could be opened; the message is SDL's.
class WindowUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The PC's screen in a window, as a CGA monitor showed it, with the keyboard's presses turned
// into PC keys. While the program waits for a key, sounds or pauses, the window stays
// responsive and the process sleeps. Closing the window ends the session with SessionEnd.
class WindowHost final : public Host {
public:
    explicit WindowHost(const WindowOptions& options);
    ~WindowHost() override;
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    void attach(const DisplayState& display) override;
    KeyText waitKey() override;
    KeyText pollKey() override;
    void play(std::string_view music, std::span<const Tone> tones, bool foreground) override;
    void beep() override;
    void pause(int duration_ms) override;
    void coloursApplied(int background, int palette) override;
    void fileOpened(FileAccess access, std::string_view name) override;

private:
    void handle(const SDL_Event& event);
    // Handles every event already waiting, without sleeping.
    void takeWaitingEvents();
    // Sleeps until an event comes or `timeout_ms` passes (-1: no limit), then handles it.
    void sleepForEvent(int timeout_ms);
    void present();
    bool cursorShown() const;
    // How long until the blinking cursor changes, or -1 when it is hidden.
    int msToNextBlink() const;
    // Keeps the window alive for a while, keys typed meanwhile kept for later.
    void stayResponsiveFor(double duration_ms);

    WindowOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0;
    int textureHeight_ = 0;
    RgbImage picture_;
    const DisplayState* display_ = nullptr;
    std::deque<KeyText> keys_;  // the PC's type-ahead buffer
    bool needsPresent_ = true;
    bool cursorPhaseShown_ = false;
};

}  // namespace tambri
