#include "hosts/window/DisplayLoss.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <utility>

namespace tambri {

namespace {

// Xlib's handlers are the whole process's, so what they need is too. Only the thread that
// runs the window reaches them: they are called from inside its Xlib calls.
const std::function<void()>* lastWordsToSay = nullptr;
int chosenExitStatus = -1;  // -1 while the run goes on
Window watchedWindow = None;
bool watchedWindowGone = false;

[[noreturn]] void endTheProcess() {
    // Once only: the last words may themselves meet the lost display.
    static bool said = false;
    if (chosenExitStatus < 0 && !said && lastWordsToSay != nullptr) {
        said = true;
        // Called from inside Xlib's C code, which an exception must never unwind through: the
        // process ends here whatever the words meet.
        try {
            (*lastWordsToSay)();
        } catch (...) {
            std::fputs("tambri: the last words failed\n", stderr);
        }
    }
    std::fflush(stderr);
    ::_exit(chosenExitStatus >= 0 ? chosenExitStatus : 1);
}

int connectionLost(Display*) { endTheProcess(); }

int errorOnTheWindow(Display* display, XErrorEvent* error) {
    // SDL goes on drawing on a window another program destroyed until it hears of it: the X
    // server's refusals then say nothing but that the window is closed.
    const bool gone = error->error_code == BadWindow || error->error_code == BadDrawable;
    if (gone && watchedWindow != None && error->resourceid == watchedWindow) {
        watchedWindowGone = true;
        return 0;
    }
    if (chosenExitStatus < 0) {
        char description[256] = {};
        XGetErrorText(display, error->error_code, description, sizeof description);
        std::fprintf(stderr, "tambri: X error on the window: %s\n", description);
    }
    endTheProcess();
}

}  // namespace

void handleDisplayLoss() {
    chosenExitStatus = -1;
    // A request written to a server that has just gone would end the process with SIGPIPE
    // before Xlib could call its handler; ignored, the write fails and the handler hears of it.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGPIPE, &ignore, nullptr);
    XSetIOErrorHandler(connectionLost);
    XSetErrorHandler(errorOnTheWindow);
}

void watchTheWindow(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
    watchedWindow = info.info.x11.window;
    watchedWindowGone = false;
    // Xlib's events come as SDL events too, so that the window's destruction is heard of.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

LastWords::LastWords(std::function<void()> words) : words_(std::move(words)) { lastWordsToSay = &words_; }

LastWords::~LastWords() {
    if (lastWordsToSay == &words_) lastWordsToSay = nullptr;
}

void endQuietlyWhenTheDisplayIsLost(int exitStatus) { chosenExitStatus = exitStatus; }

bool windowDestroyed(const SDL_Event& event) {
    if (event.type != SDL_SYSWMEVENT || event.syswm.msg == nullptr) return false;
    const SDL_SysWMmsg& message = *event.syswm.msg;
    if (message.subsystem != SDL_SYSWM_X11 || message.msg.x11.event.type != DestroyNotify) return false;
    const bool ours = watchedWindow != None && message.msg.x11.event.xdestroywindow.window == watchedWindow;
    if (ours) watchedWindowGone = true;
    return ours;
}

bool windowDestroyed() { return watchedWindowGone; }

}  // namespace tambri
