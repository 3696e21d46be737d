#pragma once

#include <string_view>
#include <vector>

#include "pc/Host.h"

namespace tambri {

// How much of its length a note sounds: MN seven eighths, ML all of it, MS three quarters.
enum class Articulation { Normal, Legato, Staccato };

// What a music string leaves set for the next one, as on the PC.
struct MusicState {
    int octave = 4;
    int tempo = 120;        // quarter notes a minute
    int defaultLength = 4;  // a quarter note
    bool foreground = true;
    Articulation articulation = Articulation::Normal;
};

// Turns a music string into tones (see GraphicsScreen::play). A note is followed by a
// silent tone for the part of its length that its articulation leaves unsounded. Throws
// Failure(IllegalFunctionCall) on text it cannot read or a value out of range; `state` is
// then left as it was.
std::vector<Tone> parseMusic(std::string_view music, MusicState& state);

// The beep's tone.
Tone beepTone();

}  // namespace tambri
