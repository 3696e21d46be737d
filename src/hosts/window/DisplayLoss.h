#pragma once

#include <functional>

struct SDL_Window;
union SDL_Event;

namespace tambri {

// When the X server goes away (killed, or the connection lost) or reports an error on the
// window, Xlib ends the process from inside its own handlers, with no way back to the program.
// From here on those handlers end the process themselves: with the last words of the
// LastWords kept at the time (status 1), or, once the run is over, quietly with the status it
// chose (endQuietlyWhenTheDisplayIsLost). SIGPIPE is ignored from then on, so that a write to
// a server that has gone reaches those handlers instead of killing the process. Called before
// SDL opens the display: SDL keeps the handlers it finds and puts them back before it closes
// the display, so they hear what the X server still has to say then.
void handleDisplayLoss();

// Errors that only say that another program destroyed `window` end nothing: the window host
// takes that as the window closed (windowDestroyed). Only for SDL's X11 video driver.
void watchTheWindow(SDL_Window* window);

// What to say before the process ends because the display went away, for as long as the
// object is kept: files being written are kept from there, since the program never gets back.
// What the words use must outlive the object, so it is made after those things and goes
// before them; once it has gone nothing can call them.
class LastWords {
public:
    explicit LastWords(std::function<void()> words);
    ~LastWords();
    LastWords(const LastWords&) = delete;
    LastWords& operator=(const LastWords&) = delete;

private:
    std::function<void()> words_;
};

// The run is over and has chosen the process's status: a display lost from here on (while
// the window is taken down) ends the process with it, saying nothing.
void endQuietlyWhenTheDisplayIsLost(int exitStatus);

// Whether another program destroyed the watched window: `event` (an SDL_SYSWMEVENT) tells of
// its destruction, or the X server has refused a request on it because it no longer exists.
bool windowDestroyed(const SDL_Event& event);
bool windowDestroyed();

}  // namespace tambri
