#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "pc/MusicString.h"
#include "sound/SquareWave.h"

namespace tambri {
namespace {

constexpr int kRate_hz = 48000;
// Half of full scale, the loudest the speaker may be.
constexpr int kHalfScale = 16384;

int samplesIn(double duration_ms) { return static_cast<int>(std::lround(duration_ms * kRate_hz / 1000.0)); }

// Sign changes between samples that are both off zero.
int zeroCrossings(const std::vector<std::int16_t>& samples, int from, int to) {
    int crossings = 0;
    int previous = 0;
    for (int index = from; index < to; ++index) {
        const int sample = samples[static_cast<std::size_t>(index)];
        if (sample == 0) continue;
        if (previous != 0 && (previous < 0) != (sample < 0)) ++crossings;
        previous = sample;
    }
    return crossings;
}

int loudest(const std::vector<std::int16_t>& samples) {
    int peak = 0;
    for (const std::int16_t sample : samples) peak = std::max(peak, std::abs(static_cast<int>(sample)));
    return peak;
}

TEST(SquareWave, TheProgramsTonesAtTheirPitchAndLength) {
    struct Case {
        std::string music;
        double frequency_hz;
        double sounding_ms;  // a sixteenth at 120 a minute is 125 ms; a plain note sounds 7/8 of it
        double total_ms;
    };
    const std::vector<Case> cases = {
        {"mfo1a16", 110.0, 109.375, 125.0},
        {"mfo2a16", 220.0, 109.375, 125.0},
        {"mfp1p1", 0.0, 0.0, 4000.0},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.music);
        MusicState state;
        const std::vector<Tone> tones = parseMusic(row.music, state);
        const std::vector<std::int16_t> samples = squareWave(tones, kRate_hz, 100);
        ASSERT_EQ(samples.size(), static_cast<std::size_t>(samplesIn(row.total_ms)));

        const int sounding = samplesIn(row.sounding_ms);
        EXPECT_LE(loudest(samples), kHalfScale);
        if (row.frequency_hz > 0) {
            // Two sign changes a cycle.
            const double measured_hz = zeroCrossings(samples, 0, sounding) / 2.0 / (row.sounding_ms / 1000.0);
            EXPECT_NEAR(measured_hz, row.frequency_hz, row.frequency_hz * 0.02);
            EXPECT_GE(loudest(samples), kHalfScale - 1);
            // Rises from silence and falls back to it, no click at either end.
            EXPECT_LE(std::abs(samples.front()), 100);
            EXPECT_LE(std::abs(samples[static_cast<std::size_t>(sounding - 1)]), 100);
        }
        // The unsounded eighth of the note, and rests, are silent.
        for (auto index = static_cast<std::size_t>(sounding); index < samples.size(); ++index) {
            ASSERT_EQ(samples[index], 0) << "sample " << index;
        }
    }
}

TEST(SquareWave, BeepIsAnEightHundredHertzQuarterSecond) {
    const Tone beep = beepTone();
    const std::vector<std::int16_t> samples = squareWave(std::vector<Tone>{beep}, kRate_hz, 100);
    ASSERT_EQ(samples.size(), static_cast<std::size_t>(samplesIn(250)));
    EXPECT_NEAR(zeroCrossings(samples, 0, static_cast<int>(samples.size())) / 2.0 / 0.25, 800.0, 8.0);
    EXPECT_LE(std::abs(samples.front()), 100);
    EXPECT_LE(std::abs(samples.back()), 100);
}

TEST(SquareWave, VolumeScalesTheHeight) {
    const std::vector<Tone> tone = {{440.0, 50.0}};
    EXPECT_EQ(loudest(squareWave(tone, kRate_hz, 0)), 0);
    EXPECT_NEAR(loudest(squareWave(tone, kRate_hz, 50)), kHalfScale / 2.0, 1);
    EXPECT_NEAR(loudest(squareWave(tone, kRate_hz, 100)), kHalfScale, 1);
    EXPECT_NEAR(loudest(squareWave(tone, kRate_hz, 250)), kHalfScale, 1);  // beyond 100 is 100
}

TEST(SquareWave, NotesRunOnWithoutADipAndLengthsAddUpExactly) {
    // Two legato notes: the sound stays at full height across the change of note.
    const std::vector<Tone> legato = {{220.0, 100.0}, {330.0, 100.0}};
    const std::vector<std::int16_t> samples = squareWave(legato, kRate_hz, 100);
    const int change = samplesIn(100);
    for (int index = change - 20; index < change + 20; ++index) {
        EXPECT_GE(std::abs(samples[static_cast<std::size_t>(index)]), kHalfScale - 1) << "sample " << index;
    }
    EXPECT_NEAR(zeroCrossings(samples, change, 2 * change) / 2.0 / 0.1, 330.0, 10.0);

    // A thousand tones of 1.01 ms: 1010 ms, not a thousand roundings of 48.48 samples.
    const std::vector<Tone> many(1000, Tone{440.0, 1.01});
    EXPECT_EQ(squareWave(many, kRate_hz, 100).size(), static_cast<std::size_t>(samplesIn(1010)));

    // A note too high to sample is silence of its length.
    const std::vector<std::int16_t> tooHigh = squareWave(std::vector<Tone>{{30000.0, 10.0}}, kRate_hz, 100);
    EXPECT_EQ(tooHigh.size(), static_cast<std::size_t>(samplesIn(10)));
    EXPECT_EQ(loudest(tooHigh), 0);
}

}  // namespace
}  // namespace tambri
