#pragma once

#include <deque>
#include <optional>

#include "pc/Host.h"
#include "picture/Rendering.h"
#include "picture/ShownScreen.h"

namespace tambri {

// A host a person watches and types at: the window, the page. Whenever the program waits (for
// a key, a tone, a pause) the screen is shown as the program left it, with the text cursor
// blinking; keys typed meanwhile go into the PC's type-ahead buffer; and the host sleeps
// between the things that change what a person sees, so that a waiting program costs nothing.
// Each such host gives its clock, its way of sleeping until something happens, and its way of
// showing the picture; the waiting itself is the same for all.
class InteractiveHost : public Host {
public:
    void attach(const DisplayState& display) final;
    void detach() final;
    KeyText waitKey() final;
    Input waitInput() final;
    KeyText pollKey() final;
    void pause(int duration_ms) final;

    const DisplayState* display() const { return display_; }
    // Whether the program waits for a key and none is left to take.
    bool waitingForKey() const { return waitingForKey_ && inputs_.empty(); }

    // The screen as Ctrl+F5 keeps it: as the program left it, without the blinking cursor,
    // which is the host's and not the screen's; nullopt before there is a screen.
    std::optional<RgbImage> screenshot() const;

protected:
    // While the program polls, the host sleeps this long between looks at the keys, so that a
    // polling loop costs no processor time worth mentioning.
    static constexpr int kPollNap_ms = 10;

    // The host's clock, in milliseconds.
    virtual double clock_ms() const = 0;
    // Sleeps until something happens (a key, a resize) or `timeout_ms` passes (-1: no limit),
    // and takes what happened.
    virtual void rest(int timeout_ms) = 0;
    // Takes what has happened since the last look, without sleeping.
    virtual void takeWhatHappened() {}
    // Shows the whole picture with the border round it in `border`.
    virtual void showPicture(const RgbImage& picture, Rgb border) = 0;
    // Shows an area of the picture, the only part changed since it was last shown.
    virtual void showArea(const RgbImage& picture, const PictureArea& area) = 0;
    // How long until something of the host's own changes (a notice goes, the sound device may
    // sleep), or -1; and the host's things whose time has come.
    virtual int msToOwnChange() const { return -1; }
    virtual void endTimedThings() {}
    // Before the program waits: what it has done is settled (the page stores changed files).
    virtual void settle() {}

    void queueKey(KeyText key);
    // A press of the host's pointer, in the picture's own pixels.
    void queuePointer(PointerPress press);
    void clearKeys() { inputs_.clear(); }
    // The host's own view of the picture changed (a resize, fullscreen): it is shown again at
    // the next look.
    void showAgainSoon() { needsShowing_ = true; }
    // Keeps showing the screen and taking keys until the clock reaches `end_ms`.
    void stayResponsiveUntil(double end_ms);
    // Shows the screen; `afresh` when the program may have changed it since the last time.
    void present(bool afresh);

private:
    bool cursorShown() const;
    int msToNextChange() const;
    // Shows what changed while the program waits: the host's view, or the cursor's blink.
    void presentWhatChanged();
    // Waits until an input that `wanted` takes is first in the buffer, dropping the others.
    Input takeInput(bool (*wanted)(const Input& input));
    // Whether an input of the kind wanted is next, once those ahead of it that are not have
    // been dropped.
    bool inputReady(bool (*wanted)(const Input& input));
    Input takeReadyInput();

    const DisplayState* display_ = nullptr;
    ShownScreen shown_;
    std::deque<Input> inputs_;  // the PC's type-ahead buffer, and the pointer's presses
    bool needsShowing_ = true;
    bool waitingForKey_ = false;
};

}  // namespace tambri
