#pragma once

#include <functional>

namespace tambri {

// When the X server goes away (killed, or the connection lost) or reports an error on the
// window, Xlib ends the process from inside its own handlers, with no way back to the program.
// After this, those handlers say the program's last words first (keeping what the files being
// written hold) and then end the process with status 1. Only for the X11 video driver, once
// SDL has opened the display.
void sayLastWordsWhenTheDisplayIsLost(std::function<void()> lastWords);

}  // namespace tambri
