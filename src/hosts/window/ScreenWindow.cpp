#include "hosts/window/ScreenWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace tambri {

namespace {

constexpr Uint32 kVideoSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;

// The scale to open the window with: as asked, or, when nobody asked, the largest up to
// kLargestOpeningScale whose window fits the screen.
int openingScale(int scale, bool scaleGiven, PixelShape shape) {
    if (scaleGiven) return scale;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return scale;
    return scaleFitting(kLargestOpeningScale, usable.w, usable.h, shape);
}

// The first and last line in which two pictures of one size differ; first > last if none.
RowSpan differingLines(const RgbImage& before, const RgbImage& after) {
    const std::size_t lineBytes = static_cast<std::size_t>(after.width) * 3;
    RowSpan lines;
    for (int line = 0; line < after.height; ++line) {
        const std::size_t at = static_cast<std::size_t>(line) * lineBytes;
        if (std::memcmp(before.rgb.data() + at, after.rgb.data() + at, lineBytes) != 0) {
            if (lines.empty()) lines.first = line;
            lines.last = line;
        }
    }
    return lines;
}

}  // namespace

ScreenWindow::ScreenWindow(int scale, bool scaleGiven, bool fullscreen, PixelShape shape) : shape_(shape) {
    // A program in a window has no business turning off the desktop's compositor.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_InitSubSystem(kVideoSubsystems) != 0) throw WindowUnavailable(SDL_GetError());
    // On X11 the window's pixels are shared memory the server reads from; SDL would otherwise
    // put a GPU renderer behind them and send the whole window for every few rows changed.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver != nullptr && std::strcmp(driver, "x11") == 0) {
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    }

    const PictureSize size = windowSizeFor(openingScale(scale, scaleGiven, shape), shape);
    Uint32 flags = SDL_WINDOW_RESIZABLE;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(
        "TAMBRI utilities", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height, flags);
    if (window_ == nullptr || SDL_GetWindowSurface(window_) == nullptr) {
        const std::string error = SDL_GetError();
        if (window_ != nullptr) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(kVideoSubsystems);
        throw WindowUnavailable(error);
    }
    const PictureSize smallest = windowSizeFor(1, shape);
    SDL_SetWindowMinimumSize(window_, smallest.width, smallest.height);
}

ScreenWindow::~ScreenWindow() {
    if (canvasSurface_ != nullptr) SDL_FreeSurface(canvasSurface_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(kVideoSubsystems);
}

void ScreenWindow::toggleFullscreen() {
    const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    invalid_ = true;
}

void ScreenWindow::show(const RgbImage& picture, Rgb border) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) return;  // nothing to draw on now; the next show tries again
    const bool samePicture = picture.width == shown_.width && picture.height == shown_.height;
    if (invalid_ || !samePicture || border != border_) {
        drawAll(surface, picture, border);
    } else {
        const RowSpan lines = differingLines(shown_, picture);
        if (lines.empty()) return;
        drawLines(surface, picture, lines.first, lines.last);
    }
    shown_.width = picture.width;
    shown_.height = picture.height;
    shown_.rgb = picture.rgb;
}

void ScreenWindow::drawAll(SDL_Surface* surface, const RgbImage& picture, Rgb border) {
    invalid_ = false;
    border_ = border;
    place_ = pictureRect(surface->w, surface->h, shape_);
    const std::size_t pixels = static_cast<std::size_t>(place_.width) * static_cast<std::size_t>(place_.height);
    if (canvas_.size() != pixels || canvasSurface_ == nullptr || canvasSurface_->w != place_.width) {
        if (canvasSurface_ != nullptr) SDL_FreeSurface(canvasSurface_);
        canvasSurface_ = nullptr;
        canvas_.assign(pixels, 0);
        if (pixels != 0) {
            // SharpScaler's pixels: red in bits 16 to 23, green 8 to 15, blue 0 to 7.
            canvasSurface_ = SDL_CreateRGBSurfaceWithFormatFrom(
                canvas_.data(), place_.width, place_.height, 32, place_.width * 4, SDL_PIXELFORMAT_RGB888);
        }
    }
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, border.red, border.green, border.blue));
    if (canvasSurface_ != nullptr) {
        scaler_.draw(picture, 0, picture.height - 1, place_.width, place_.height, canvas_, place_.width);
        SDL_Rect target{place_.x, place_.y, place_.width, place_.height};
        SDL_BlitSurface(canvasSurface_, nullptr, surface, &target);
    }
    SDL_UpdateWindowSurface(window_);
}

void ScreenWindow::drawLines(SDL_Surface* surface, const RgbImage& picture, int firstLine, int lastLine) {
    if (canvasSurface_ == nullptr) return;
    const RowSpan rows = scaler_.draw(picture, firstLine, lastLine, place_.width, place_.height, canvas_, place_.width);
    if (rows.empty()) return;
    SDL_Rect source{0, rows.first, place_.width, rows.last - rows.first + 1};
    SDL_Rect target{place_.x, place_.y + rows.first, place_.width, source.h};
    SDL_BlitSurface(canvasSurface_, &source, surface, &target);
    SDL_UpdateWindowSurfaceRects(window_, &target, 1);
}

}  // namespace tambri
