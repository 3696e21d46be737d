#include "hosts/window/ScreenWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "hosts/window/DisplayLoss.h"
#include "hosts/window/WindowIcon.h"
#include "hosts/window/WindowManager.h"
#include "picture/ShownScreen.h"

namespace tambri {

namespace {

constexpr Uint32 kVideoSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
constexpr const char* kTitle = "TAMBRI utilities";

// Without a display SDL would fall back to drivers that draw into memory nobody sees, and the
// program would wait for keys that can never come; nor should it try a display system whose
// variable is not set (Wayland's library then complains on standard error). So, unless the
// person names drivers in SDL_VIDEODRIVER, only those that can show a window here are tried.
void chooseVideoDrivers() {
    if (SDL_getenv("SDL_VIDEODRIVER") != nullptr) return;
    std::string candidates;
    for (int index = 0; index < SDL_GetNumVideoDrivers(); ++index) {
        const std::string name = SDL_GetVideoDriver(index);
        if (name == "offscreen" || name == "dummy" || name == "evdev") continue;
        if (name == "x11" && SDL_getenv("DISPLAY") == nullptr) continue;
        if (name == "wayland" && SDL_getenv("WAYLAND_DISPLAY") == nullptr) continue;
        candidates += (candidates.empty() ? "" : ",") + name;
    }
    if (candidates.empty()) throw WindowUnavailable("no display: DISPLAY and WAYLAND_DISPLAY are not set");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, candidates.c_str());
}

// Why no window could be opened, in the person's terms first and then SDL's.
std::string displayProblem(const std::string& sdlError) {
    if (SDL_getenv("SDL_VIDEODRIVER") != nullptr) return sdlError;
    if (const char* display = SDL_getenv("DISPLAY")) {
        return "no display at DISPLAY=" + std::string(display) + ": " + sdlError;
    }
    if (const char* display = SDL_getenv("WAYLAND_DISPLAY")) {
        return "no display at WAYLAND_DISPLAY=" + std::string(display) + ": " + sdlError;
    }
    return "no display: DISPLAY and WAYLAND_DISPLAY are not set, and " + sdlError;
}

}  // namespace

ScreenWindow::ScreenWindow(int scale, bool scaleGiven, bool fullscreen, PixelShape shape) : shape_(shape) {
    // A program in a window has no business turning off the desktop's compositor.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    chooseVideoDrivers();
    handleDisplayLoss();
    if (SDL_InitSubSystem(kVideoSubsystems) != 0) throw WindowUnavailable(displayProblem(SDL_GetError()));
    const char* const chosen = SDL_GetCurrentVideoDriver();
    const std::string driver = chosen != nullptr ? chosen : "";
    // On X11 the window's pixels are shared memory the server reads from; SDL would otherwise
    // put a GPU renderer behind them and send the whole window for every few rows changed.
    onX11_ = driver == "x11";
    if (onX11_) {
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    }

    const PictureSize size = windowSizeFor(openingScale(scale, scaleGiven, shape), shape);
    const Uint32 flags = SDL_WINDOW_RESIZABLE;
    window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height, flags);
    if (window_ != nullptr) setWindowIcon(window_);
    if (window_ == nullptr || SDL_GetWindowSurface(window_) == nullptr) {
        const std::string error = SDL_GetError();
        if (window_ != nullptr) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(kVideoSubsystems);
        throw WindowUnavailable(error);
    }
    // Below this the picture would lose pixel columns of 80-column text.
    const PictureSize smallest = windowSizeFor(1, shape);
    SDL_SetWindowMinimumSize(window_, smallest.width, smallest.height);
    if (fullscreen) toggleFullscreen();
}

int ScreenWindow::openingScale(int scale, bool scaleGiven, PixelShape shape) {
    SDL_Rect usable{};
    const bool screenKnown = SDL_GetDisplayUsableBounds(0, &usable) == 0;
    if (!scaleGiven) return screenKnown ? scaleFitting(kLargestOpeningScale, usable.w, usable.h, shape) : scale;
    const auto sizeText = [](PictureSize size) {
        return std::to_string(size.width) + "x" + std::to_string(size.height);
    };
    if (scale < smallestWholeScale(shape)) {
        notes_.push_back("--scale " + std::to_string(scale) +
                         " would drop pixel columns of 80-column text; the picture is " +
                         sizeText(smallestPicture(shape)) + ", the smallest that keeps every column");
    }
    const PictureSize window = windowSizeFor(scale, shape);
    if (screenKnown && (window.width > usable.w || window.height > usable.h)) {
        const int fitting = scaleFitting(scale, usable.w, usable.h, shape);
        notes_.push_back("--scale " + std::to_string(scale) + " makes a " + sizeText(window) +
                         " window, larger than the screen's " + sizeText({usable.w, usable.h}) + "; using " +
                         (fitting >= smallestWholeScale(shape)
                              ? "--scale " + std::to_string(fitting)
                              : "the smallest window, " + sizeText(windowSizeFor(1, shape))));
        return fitting;
    }
    return scale;
}

ScreenWindow::~ScreenWindow() {
    if (canvasSurface_ != nullptr) SDL_FreeSurface(canvasSurface_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(kVideoSubsystems);
}

void ScreenWindow::setTitleNotice(const std::string& notice) {
    notice_ = notice;
    const std::string title = notice_.empty() ? title_ : title_ + ": " + notice_;
    SDL_SetWindowTitle(window_, title.c_str());
}

void ScreenWindow::setFolderName(const std::string& folder) {
    title_ = std::string(kTitle) + " (" + folder + ")";
    setTitleNotice(notice_);
}

void ScreenWindow::toggleFullscreen() {
    invalid_ = true;
    if (windowManagerAnswers(window_)) {
        const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    // Nobody else will: the window itself, without its frame, is laid over the whole screen,
    // and given back its place and size afterwards.
    if (windowed_) {
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowPosition(window_, windowed_->x, windowed_->y);
        SDL_SetWindowSize(window_, windowed_->width, windowed_->height);
        windowed_.reset();
        return;
    }
    SDL_Rect screen{};
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &screen) != 0) return;
    PictureRect place{};
    SDL_GetWindowPosition(window_, &place.x, &place.y);
    SDL_GetWindowSize(window_, &place.width, &place.height);
    windowed_ = place;
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowPosition(window_, screen.x, screen.y);
    SDL_SetWindowSize(window_, screen.w, screen.h);
    SDL_RaiseWindow(window_);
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
        drawLines(surface, picture, lines.first, lines.last, 0, picture.width - 1);
    }
    shown_.width = picture.width;
    shown_.height = picture.height;
    shown_.rgb = picture.rgb;
}

void ScreenWindow::showArea(const RgbImage& picture, PictureArea area) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) return;
    if (invalid_ || picture.width != shown_.width || picture.height != shown_.height) {
        show(picture, border_);
        return;
    }
    drawLines(surface, picture, area.top, area.bottom, area.left, area.right);
    const std::size_t lineBytes = static_cast<std::size_t>(picture.width) * 3;
    const auto from = static_cast<std::ptrdiff_t>(static_cast<std::size_t>(area.top) * lineBytes);
    const auto count = static_cast<std::ptrdiff_t>(static_cast<std::size_t>(area.bottom - area.top + 1) * lineBytes);
    std::copy_n(picture.rgb.begin() + from, count, shown_.rgb.begin() + from);
}

std::optional<PicturePoint> ScreenWindow::pictureSpotAt(int x, int y) const {
    if (shown_.width == 0 || invalid_) return std::nullopt;
    return pixelAt(place_, PictureSize{shown_.width, shown_.height}, x, y);
}

PictureRect ScreenWindow::placeIn(int width, int height) const {
    const PictureSize smallest = smallestPicture(shape_);
    if (width >= smallest.width && height >= smallest.height) return pictureRect(width, height, shape_);
    // Smaller than the smallest size it asked for: a bare X server lets anyone make it so. A
    // smaller picture would drop pixel columns, and strokes with them; the smallest is kept
    // instead, with its left edge (where every line of text begins) and its top in view, and
    // the window cuts off the rest.
    return {width > smallest.width ? (width - smallest.width) / 2 : 0,
            height > smallest.height ? (height - smallest.height) / 2 : 0,
            smallest.width,
            smallest.height};
}

void ScreenWindow::drawAll(SDL_Surface* surface, const RgbImage& picture, Rgb border) {
    invalid_ = false;
    border_ = border;
    place_ = placeIn(surface->w, surface->h);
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

void ScreenWindow::drawLines(SDL_Surface* surface, const RgbImage& picture, int firstLine, int lastLine,
                             int firstColumn, int lastColumn) {
    if (canvasSurface_ == nullptr || picture.width <= 0) return;
    const RowSpan rows = scaler_.draw(picture, firstLine, lastLine, place_.width, place_.height, canvas_, place_.width);
    if (rows.empty()) return;
    // The window columns the source columns cover, a column of a shared seam included.
    const int left = std::clamp(firstColumn * place_.width / picture.width, 0, place_.width);
    const int right =
        std::clamp(((lastColumn + 1) * place_.width + picture.width - 1) / picture.width, 0, place_.width);
    SDL_Rect source{left, rows.first, right - left, rows.last - rows.first + 1};
    SDL_Rect target{place_.x + left, place_.y + rows.first, source.w, source.h};
    // The blit leaves in `target` the part of it inside the window (all of it, unless the
    // window is smaller than the picture).
    SDL_BlitSurface(canvasSurface_, &source, surface, &target);
    if (target.w > 0 && target.h > 0) SDL_UpdateWindowSurfaceRects(window_, &target, 1);
}

}  // namespace tambri
