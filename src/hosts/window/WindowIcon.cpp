#include "hosts/window/WindowIcon.h"

#include <SDL.h>

#include <vector>

#include "picture/PngReader.h"

namespace tambri {

void setWindowIcon(SDL_Window* window) {
    try {
        PngReader png(windowIconPng());
        const int width = png.width();
        const int height = png.height();
        std::vector<std::uint8_t> rgba = png.readRgba();
        SDL_Surface* const icon =
            SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
        if (icon == nullptr) return;
        SDL_SetWindowIcon(window, icon);
        SDL_FreeSurface(icon);
    } catch (const PngError&) {
        // Made by the build from a picture in the repository: it decodes, or the tests say so.
    }
}

}  // namespace tambri
