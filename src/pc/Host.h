#pragma once

#include <span>
#include <string_view>

#include "platform/KeyText.h"

namespace tambri {

struct DisplayState;

// One note or rest of a music string. A frequency of 0 is silence.
struct Tone {
    double frequency_hz = 0;
    double duration_ms = 0;
};

enum class FileAccess { Write, Read };

// The boundary between the emulated PC and the real machine: where keys come from and where
// the screen, tones and pauses go. The window host shows and sounds them; the headless host
// takes keys from a script and records what a person would have seen.
class Host {
public:
    virtual ~Host() = default;

    // The screen to show or record. Called once, before any other call.
    virtual void attach(const DisplayState& display) = 0;
    // The screen is gone with the emulated PC that owned it; nothing may read it after this.
    virtual void detach() = 0;

    // The next key. Throws SessionEnd when there will be none (script spent, window closed).
    virtual KeyText waitKey() = 0;
    // The next key or press of a pointer; a host with no pointer gives keys only.
    virtual Input waitInput() { return waitKey(); }
    // A key if one is ready, else an empty text. A host with a script hands out the next key
    // (the program only polls while it waits for one).
    virtual KeyText pollKey() = 0;

    // A music string and the tones it stands for; returns when they have sounded if
    // `foreground`, at once otherwise.
    virtual void play(std::string_view music, std::span<const Tone> tones, bool foreground) = 0;
    virtual void beep() = 0;
    virtual void pause(int duration_ms) = 0;

    // Notices for what a recording shows.
    virtual void coloursApplied(int background, int palette) = 0;
    virtual void fileOpened(FileAccess access, std::string_view name) = 0;
};

}  // namespace tambri
