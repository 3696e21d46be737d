#include "hosts/window/WindowHost.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <utility>

#include "hosts/window/KeyboardMapping.h"
#include "hosts/window/PictureLayout.h"
#include "hosts/window/TextCursor.h"
#include "platform/DisplayState.h"
#include "platform/MusicString.h"
#include "platform/ProgramFlow.h"

namespace tambri {

namespace {

// The CGA cursor is on for 16 frames and off for 16, at about 60 frames a second.
constexpr std::uint64_t kBlinkPhase_ms = 267;
// While the program polls, the host naps this long between looks at the keyboard, so that a
// polling loop costs no processor time worth mentioning.
constexpr int kPollNap_ms = 10;
// While sounding or pausing, the window is looked after at least this often.
constexpr int kResponsiveStep_ms = 20;

constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;

SDL_Renderer* createRenderer(SDL_Window* window) {
    // Vsync paces presenting to the monitor; a driver without it still gives a picture.
    if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC)) return renderer;
    return SDL_CreateRenderer(window, -1, 0);
}

// The scale to open the window with: as asked, or, when nobody asked, the default made smaller
// until the window fits the screen. Fullscreen takes the largest picture that fits whole.
int openingScale(const WindowOptions& options) {
    SDL_Rect usable{};
    if (options.fullscreen) {
        SDL_DisplayMode mode{};
        if (options.scaleGiven || SDL_GetDesktopDisplayMode(0, &mode) != 0) return options.scale;
        return std::max(1, std::min(mode.w / kPictureWidth, mode.h / kPictureHeight));
    }
    if (options.scaleGiven || SDL_GetDisplayUsableBounds(0, &usable) != 0) return options.scale;
    return scaleFitting(options.scale, usable.w, usable.h);
}

}  // namespace

WindowHost::WindowHost(const WindowOptions& options) : options_(options) {
    if (SDL_InitSubSystem(kSubsystems) != 0) throw WindowUnavailable(SDL_GetError());
    options_.scale = openingScale(options);
    const WindowSize size = windowSizeFor(options_.scale);
    Uint32 flags = SDL_WINDOW_RESIZABLE;
    if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow("TAMBRI utilities", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                               size.height, flags);
    if (window_ != nullptr) renderer_ = createRenderer(window_);
    if (renderer_ == nullptr) {
        const std::string error = SDL_GetError();
        if (window_ != nullptr) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(kSubsystems);
        throw WindowUnavailable(error);
    }
    SDL_SetWindowMinimumSize(window_, kPictureWidth / 2, kPictureHeight / 2);
    SDL_StartTextInput();
}

WindowHost::~WindowHost() {
    SDL_StopTextInput();
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(kSubsystems);
}

void WindowHost::attach(const DisplayState& display) { display_ = &display; }

void WindowHost::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        throw SessionEnd{SessionEnd::Reason::WindowClosed};
    case SDL_TEXTINPUT:
        for (KeyText& key : keysOfText(event.text.text)) keys_.push_back(std::move(key));
        break;
    case SDL_KEYDOWN:
        if (auto key = keyOfKeyPress(event.key.keysym.sym, event.key.keysym.mod)) keys_.push_back(std::move(*key));
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            needsPresent_ = true;
        }
        break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        needsPresent_ = true;
        break;
    default:
        break;
    }
}

void WindowHost::takeWaitingEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) handle(event);
}

void WindowHost::sleepForEvent(int timeout_ms) {
    SDL_Event event;
    const int got = timeout_ms < 0 ? SDL_WaitEvent(&event) : SDL_WaitEventTimeout(&event, timeout_ms);
    if (got != 0) handle(event);
}

bool WindowHost::cursorShown() const {
    return display_ != nullptr && display_->cursorVisible && (SDL_GetTicks64() / kBlinkPhase_ms) % 2 == 0;
}

int WindowHost::msToNextBlink() const {
    if (display_ == nullptr || !display_->cursorVisible) return -1;
    return static_cast<int>(kBlinkPhase_ms - SDL_GetTicks64() % kBlinkPhase_ms) + 1;
}

void WindowHost::present() {
    needsPresent_ = false;
    if (display_ == nullptr) return;
    renderDisplay(*display_, picture_);
    cursorPhaseShown_ = cursorShown();
    if (cursorPhaseShown_) drawTextCursor(*display_, picture_);

    if (texture_ == nullptr || textureWidth_ != picture_.width || textureHeight_ != picture_.height) {
        if (texture_ != nullptr) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING, picture_.width,
                                     picture_.height);
        if (texture_ == nullptr) return;  // nothing to show this time; the next present tries again
        SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
        textureWidth_ = picture_.width;
        textureHeight_ = picture_.height;
    }
    SDL_UpdateTexture(texture_, nullptr, picture_.rgb.data(), picture_.width * 3);

    const Rgb border = borderColour(*display_);
    SDL_SetRenderDrawColor(renderer_, border.red, border.green, border.blue, SDL_ALPHA_OPAQUE);
    SDL_RenderClear(renderer_);
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    const PictureRect place = pictureRect(outputWidth, outputHeight, options_.scale);
    const SDL_Rect target{place.x, place.y, place.width, place.height};
    SDL_RenderCopy(renderer_, texture_, nullptr, &target);
    SDL_RenderPresent(renderer_);
}

KeyText WindowHost::waitKey() {
    takeWaitingEvents();
    present();
    while (keys_.empty()) {
        sleepForEvent(msToNextBlink());
        if (needsPresent_ || cursorShown() != cursorPhaseShown_) present();
    }
    KeyText key = std::move(keys_.front());
    keys_.pop_front();
    return key;
}

KeyText WindowHost::pollKey() {
    takeWaitingEvents();
    if (keys_.empty()) {
        present();
        sleepForEvent(kPollNap_ms);
    }
    if (keys_.empty()) return {};
    KeyText key = std::move(keys_.front());
    keys_.pop_front();
    return key;
}

void WindowHost::stayResponsiveFor(double duration_ms) {
    const std::uint64_t end_ms = SDL_GetTicks64() + static_cast<std::uint64_t>(std::max(0.0, std::ceil(duration_ms)));
    takeWaitingEvents();
    present();
    for (std::uint64_t now_ms = SDL_GetTicks64(); now_ms < end_ms; now_ms = SDL_GetTicks64()) {
        sleepForEvent(static_cast<int>(std::min<std::uint64_t>(end_ms - now_ms, kResponsiveStep_ms)));
        if (needsPresent_ || cursorShown() != cursorPhaseShown_) present();
    }
}

void WindowHost::play(std::string_view, std::span<const Tone> tones, bool foreground) {
    // FIXME: no sound yet; music in the background costs the program no time.
    if (!foreground) return;
    const double total_ms = std::accumulate(tones.begin(), tones.end(), 0.0,
                                            [](double sum, const Tone& tone) { return sum + tone.duration_ms; });
    stayResponsiveFor(total_ms);
}

void WindowHost::beep() { stayResponsiveFor(beepTone().duration_ms); }

void WindowHost::pause(int duration_ms) { stayResponsiveFor(duration_ms); }

// The window shows the colours and files as they are; nothing to do on notice.
void WindowHost::coloursApplied(int, int) {}
void WindowHost::fileOpened(FileAccess, std::string_view) {}

}  // namespace tambri
