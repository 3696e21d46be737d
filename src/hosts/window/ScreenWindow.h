#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "picture/PictureLayout.h"
#include "picture/Rendering.h"
#include "picture/SharpScaler.h"
#include "picture/ShownScreen.h"

struct SDL_Window;
struct SDL_Surface;

namespace tambri {

// No window could be opened; the message is SDL's.
class WindowUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The window the PC's screen is shown in: the picture at the monitor's shape, centred, sharp,
// with the border round it. It draws into the window's own pixels rather than through a GPU
// renderer: that needs no vertical sync to wait for, and lets a key press or a cursor blink
// send the few rows it changed instead of the whole window.
class ScreenWindow {
public:
    // `scale` (rows a PC line takes) sets the opening size; unless `scaleGiven`, a smaller one
    // is taken when that window would not fit the screen. Throws WindowUnavailable.
    ScreenWindow(int scale, bool scaleGiven, bool fullscreen, PixelShape shape);
    ~ScreenWindow();
    ScreenWindow(const ScreenWindow&) = delete;
    ScreenWindow& operator=(const ScreenWindow&) = delete;

    // Shows `picture` (a mode at its own resolution) with the border in `border`. Only the
    // lines that differ from the last picture shown are drawn and sent again.
    void show(const RgbImage& picture, Rgb border);

    // Shows `picture`, of which only `area` differs from the last one shown: its lines are
    // drawn without looking at the others, and only its own part of them is sent on.
    void showArea(const RgbImage& picture, PictureArea area);

    // The window's pixels are gone or moved (resized, exposed, fullscreen): the next show()
    // draws everything.
    void invalidate() { invalid_ = true; }

    // Fullscreen on and off. Where no window manager answers, the window is made to cover the
    // screen itself, and back to its earlier place and size.
    void toggleFullscreen();

    // The window's title with a notice after it; an empty notice gives the plain title back.
    void setTitleNotice(const std::string& notice);
    // The folder the program works in, named in the title from now on.
    void setFolderName(const std::string& folder);

    SDL_Window* window() const { return window_; }
    // The pixel of the picture last shown at point (x, y) of the window; nullopt on the border.
    std::optional<PicturePoint> pictureSpotAt(int x, int y) const;
    // Whether the window is on an X server (SDL's x11 video driver).
    bool onX11() const { return onX11_; }

    // What a person should know about the opening size they asked for: a --scale too small to
    // keep every pixel column, or too large for the screen, and what was taken instead.
    const std::vector<std::string>& openingNotes() const { return notes_; }

private:
    // The scale to open the window with: as asked, or, when nobody asked, the largest up to
    // kLargestOpeningScale whose window fits the screen. A scale asked for that does not fit
    // the screen is brought down to one that does.
    int openingScale(int scale, bool scaleGiven, PixelShape shape);

    // Where the picture goes in a window of `width` by `height`: centred at the largest whole
    // scale that fits, or, in a window too small for the smallest picture, that picture from
    // the window's left or top edge wherever the window is too narrow or too low for it, cut
    // off at the other (and centred along a side that is long enough).
    PictureRect placeIn(int width, int height) const;
    void drawAll(SDL_Surface* surface, const RgbImage& picture, Rgb border);
    // Draws lines `firstLine` to `lastLine` of the picture, and sends on the part of them from
    // column `firstColumn` to `lastColumn` (of the picture's own pixels).
    void drawLines(SDL_Surface* surface, const RgbImage& picture, int firstLine, int lastLine, int firstColumn,
                   int lastColumn);

    PixelShape shape_ = PixelShape::Monitor;
    SDL_Window* window_ = nullptr;
    SDL_Surface* canvasSurface_ = nullptr;  // wraps canvas_, in SharpScaler's pixel format
    std::vector<std::uint32_t> canvas_;     // the scaled picture, border not included
    SharpScaler scaler_;
    PictureRect place_;
    RgbImage shown_;
    Rgb border_;
    bool invalid_ = true;
    bool onX11_ = false;
    std::string title_ = "TAMBRI utilities";
    std::string notice_;
    std::optional<PictureRect> windowed_;  // the place to go back to, while covering the screen alone
    std::vector<std::string> notes_;
};

}  // namespace tambri
