/*
 * Shows the program's display through a kept ShownScreen render, and queues the keys and pointer
 * presses the subclass delivers. Each wait takes pending events, renders afresh and settles. It
 * then sleeps in rest() no longer than the next cursor blink or host change, redraws only what
 * changed, and repeats until a wanted input leads the queue. pollKey naps once instead of waiting.
 */
#include "hosts/interactive/InteractiveHost.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "pc/DisplayState.h"

namespace tambri {

namespace {

// The earlier of two waits, either of which may be -1 (none).
int sooner(int first_ms, int second_ms) {
    // -1 means none: sooner(-1, 500) is 500, and sooner(300, 500) is 300.
    if (first_ms < 0) return second_ms;
    if (second_ms < 0) return first_ms;
    return std::min(first_ms, second_ms);
}

}  // namespace

void InteractiveHost::attach(const DisplayState& display) {
    display_ = &display;
    // The old render belongs to the previous display, so the next look shows the screen in full.
    shown_ = {};
    needsShowing_ = true;
}

void InteractiveHost::detach() { display_ = nullptr; }

bool InteractiveHost::cursorShown() const {
    return display_ != nullptr && display_->cursorVisible && cursorBlinkOn(static_cast<std::uint64_t>(clock_ms()));
}

int InteractiveHost::msToNextChange() const {
    int wait_ms = -1;
    if (display_ != nullptr && display_->cursorVisible) {
        wait_ms = msToNextCursorBlink(static_cast<std::uint64_t>(clock_ms()));
    }
    return sooner(wait_ms, msToOwnChange());
}

void InteractiveHost::present(bool afresh) {
    needsShowing_ = false;
    if (display_ == nullptr) return;
    // A full render when the program may have drawn or nothing is rendered yet; otherwise only the
    // blink phase changes.
    if (afresh || !shown_.rendered()) {
        shown_.render(*display_, cursorShown());
    } else {
        shown_.blink(*display_, cursorShown());
    }
    showPicture(shown_.picture(), borderColour(*display_));
}

void InteractiveHost::presentWhatChanged() {
    if (needsShowing_) {
        present(false);
    } else if (display_ != nullptr && cursorShown() != shown_.cursorOn()) {
        const PictureArea cell = shown_.blink(*display_, cursorShown());
        if (!cell.empty()) showArea(shown_.picture(), cell);
    }
}

void InteractiveHost::queueKey(KeyText key) { inputs_.emplace_back(std::move(key)); }

void InteractiveHost::queuePointer(PointerPress press) { inputs_.emplace_back(press); }

namespace {

bool isKey(const Input& input) { return std::holds_alternative<KeyText>(input); }
bool isAny(const Input&) { return true; }

}  // namespace

// A press of the pointer where the program asks for a key goes unheeded, as a click on a PC's
// screen did.
bool InteractiveHost::inputReady(bool (*wanted)(const Input& input)) {
    while (!inputs_.empty() && !wanted(inputs_.front())) inputs_.pop_front();
    return !inputs_.empty();
}

Input InteractiveHost::takeReadyInput() {
    Input input = std::move(inputs_.front());
    inputs_.pop_front();
    return input;
}

Input InteractiveHost::takeInput(bool (*wanted)(const Input& input)) {
    takeWhatHappened();
    present(true);
    settle();
    while (!inputReady(wanted)) {
        // True only around rest(), so waitingForKey() holds just while the host sleeps for input.
        waitingForKey_ = true;
        rest(msToNextChange());
        waitingForKey_ = false;
        endTimedThings();
        presentWhatChanged();
    }
    return takeReadyInput();
}

KeyText InteractiveHost::waitKey() { return std::get<KeyText>(takeInput(isKey)); }

Input InteractiveHost::waitInput() { return takeInput(isAny); }

KeyText InteractiveHost::pollKey() {
    takeWhatHappened();
    // A queued key is taken without showing the screen; otherwise there is one nap and one more
    // look, then an empty KeyText if there is still none.
    if (!inputReady(isKey)) {
        present(true);
        rest(kPollNap_ms);
        endTimedThings();
        if (!inputReady(isKey)) return {};
    }
    return std::get<KeyText>(takeReadyInput());
}

void InteractiveHost::stayResponsiveUntil(double end_ms) {
    takeWhatHappened();
    present(true);
    settle();
    for (double now_ms = clock_ms(); now_ms < end_ms; now_ms = clock_ms()) {
        // Rounded up so that 2.3 ms left sleeps 3 ms, rather than waking just short of the end.
        const int timeout_ms = sooner(static_cast<int>(std::ceil(end_ms - now_ms)), msToNextChange());
        rest(timeout_ms);
        endTimedThings();
        presentWhatChanged();
    }
}

void InteractiveHost::pause(int duration_ms) { stayResponsiveUntil(clock_ms() + duration_ms); }

std::optional<RgbImage> InteractiveHost::screenshot() const {
    if (display_ == nullptr) return std::nullopt;
    RgbImage screen;
    renderDisplay(*display_, screen);
    return screen;
}

}  // namespace tambri
