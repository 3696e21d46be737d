// Feeds arbitrary music strings to the music-string parser, starting from the state the
// first byte picks. A string is either refused with IllegalFunctionCall, leaving the state as
// it was, or read into tones that a speaker can play: finite, not negative, no longer than a
// minute each, audible frequencies, at most two tones for each character of the string, and a
// state within its limits.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "pc/MusicString.h"
#include "platform/Failure.h"

namespace {

using namespace tambri;

bool sameState(const MusicState& left, const MusicState& right) {
    return left.octave == right.octave && left.tempo == right.tempo && left.defaultLength == right.defaultLength &&
           left.foreground == right.foreground && left.articulation == right.articulation;
}

bool withinLimits(const MusicState& state) {
    return state.octave >= 0 && state.octave <= 6 && state.tempo >= 32 && state.tempo <= 255 &&
           state.defaultLength >= 1 && state.defaultLength <= 64;
}

// A state another string could have left, so that the parser meets more than the default.
MusicState startingState(std::uint8_t choice) {
    MusicState state;
    state.octave = choice % 7;
    state.tempo = (choice & 0x80) != 0 ? 255 : 32 + choice % 100;
    state.defaultLength = 1 + choice % 64;
    state.foreground = (choice & 0x40) == 0;
    state.articulation = static_cast<Articulation>(choice % 3);
    return state;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    MusicState state = startingState(data[0]);
    const MusicState before = state;
    const std::string_view music(reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
        const std::vector<Tone> tones = parseMusic(music, state);
        if (tones.size() > 2 * music.size()) __builtin_trap();
        for (const Tone& tone : tones) {
            if (!std::isfinite(tone.duration_ms) || tone.duration_ms < 0 || tone.duration_ms > 60000) __builtin_trap();
            if (!std::isfinite(tone.frequency_hz)) __builtin_trap();
            if (tone.frequency_hz != 0 && (tone.frequency_hz < 16 || tone.frequency_hz > 8000)) __builtin_trap();
        }
        if (!withinLimits(state)) __builtin_trap();
    } catch (const Failure& failure) {
        if (failure.code() != FailureCode::IllegalFunctionCall) __builtin_trap();
        if (!sameState(state, before)) __builtin_trap();
    }
    return 0;
}
