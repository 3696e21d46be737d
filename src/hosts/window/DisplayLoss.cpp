#include "hosts/window/DisplayLoss.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>
#include <utility>

namespace tambri {

namespace {

std::function<void()>& lastWordsToSay() {
    static std::function<void()> lastWords;
    return lastWords;
}

[[noreturn]] void endWithLastWords() {
    // Once only: the last words may themselves meet the lost display.
    static bool said = false;
    if (!said && lastWordsToSay()) {
        said = true;
        lastWordsToSay()();
    }
    std::fflush(stderr);
    ::_exit(1);
}

int connectionLost(Display*) { endWithLastWords(); }

int errorOnTheWindow(Display* display, XErrorEvent* error) {
    char description[256] = {};
    XGetErrorText(display, error->error_code, description, sizeof description);
    std::fprintf(stderr, "tambri: X error on the window: %s\n", description);
    endWithLastWords();
}

}  // namespace

void sayLastWordsWhenTheDisplayIsLost(std::function<void()> lastWords) {
    lastWordsToSay() = std::move(lastWords);
    XSetIOErrorHandler(connectionLost);
    XSetErrorHandler(errorOnTheWindow);
}

}  // namespace tambri
