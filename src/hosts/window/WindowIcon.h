#pragma once

#include <string_view>

struct SDL_Window;

namespace tambri {

// The program's icon as a PNG, the picture drawn in the image maker (icon/ICON.IMG), made by
// tambri-img at build time as the menu's and the page's icons are.
std::string_view windowIconPng();

// Shows the icon in the window's title bar and the desktop's task list. Where it cannot be
// decoded the window keeps the desktop's own.
void setWindowIcon(SDL_Window* window);

}  // namespace tambri
