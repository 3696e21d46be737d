#pragma once

#include <string_view>
#include <vector>

#include "platform/Host.h"

namespace tambri {

// What a music string leaves set for the next one, as on the PC.
struct MusicState {
    int octave = 4;
    int tempo = 120;          // quarter notes a minute
    int defaultLength = 4;    // a quarter note
    bool foreground = true;
};

// Turns a music string into tones (see GraphicsScreen::play). A note sounds for seven
// eighths of its length and is silent for the rest. Throws Failure(IllegalFunctionCall) on
// text it cannot read; `state` is then left as it was.
std::vector<Tone> parseMusic(std::string_view music, MusicState& state);

// The beep's tone.
Tone beepTone();

}  // namespace tambri
