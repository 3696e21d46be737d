#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "pc/Host.h"

namespace tambri {

// The speaker's loudness unless a person chooses another, 0 to 100.
constexpr int kDefaultVolume_percent = 50;

// The loudest the speaker ever sounds, as a share of full scale: a square wave at full scale
// is painfully loud and leaves the sound device no headroom.
constexpr double kLoudestShare = 0.5;
// How long a sound takes to rise from silence and to fall back to it. A square wave switched
// on or off at full height clicks; a few milliseconds of ramp are too short to hear as a fade.
constexpr double kRamp_ms = 3.0;

// The samples (mono, signed 16-bit) of tones as the speaker sounds them: a square wave at each
// tone's frequency for its length, silence for a tone of frequency 0 (or one too high to
// sound at `sampleRate_hz`). `volume_percent` (0 to 100) scales the height up to
// kLoudestShare of full scale. Notes that follow each other without a rest run on without a
// break in the wave; each stretch of sound rises from silence and falls back to it, so the
// first and the last sample are silent. Tone lengths add up exactly, however many there are.
std::vector<std::int16_t> squareWave(std::span<const Tone> tones, int sampleRate_hz, int volume_percent);

}  // namespace tambri
