#pragma once

struct SDL_Window;

namespace tambri {

// Whether a window manager looks after the window's state, fullscreen among it. On a bare X
// server (no window manager, as under Xvfb or a kiosk's X session) nobody does, and a window
// asked to be fullscreen keeps its size while SDL draws for the whole screen. Other systems
// (Wayland) always have a compositor that answers.
bool windowManagerAnswers(SDL_Window* window);

}  // namespace tambri
