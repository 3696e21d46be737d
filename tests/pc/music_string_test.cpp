/*
 * Checks parseMusic, which turns a music string into Tones of frequency and duration while keeping
 * octave, tempo, default length, articulation and foreground mode in a MusicState carried between
 * calls. The expected values follow from a quarter note lasting 60000/tempo ms, octave 3's A being
 * 440 Hz, and each note's sound being followed by a silent remainder set by the articulation.
 * Malformed strings throw IllegalFunctionCall and leave the state as it was.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/MusicString.h"
#include "platform/Failure.h"

namespace tambri {
namespace {

// Tolerance in ms and Hz; frequencies in NotesLengthsAndTempo are compared more tightly, to 0.001.
constexpr double kTolerance = 0.01;

double totalDuration_ms(const std::vector<Tone>& tones) {
    double total_ms = 0;
    for (const Tone& tone : tones) total_ms += tone.duration_ms;
    return total_ms;
}

TEST(MusicStringTest, TheProgramsOwnStrings) {
    // At tempo 120 a quarter note lasts 500 ms, so a sixteenth lasts 125 ms; the note sounds
    // for seven eighths of it.
    struct Case {
        const char* music;
        double frequency_hz;
        std::vector<Tone> tones;
    };
    // Octave 1's A is 110 Hz, two octaves under 440; 109.375 ms is seven eighths of 125 and the
    // 15.625 ms rest is the rest of it. p1 is a whole rest, four quarters of 500 ms.
    const Case cases[] = {
        {"mfo1a16", 110.0, {{110.0, 109.375}, {0.0, 15.625}}},
        {"mfo2a16", 220.0, {{220.0, 109.375}, {0.0, 15.625}}},
        {"mfp1p1", 0.0, {{0.0, 2000.0}, {0.0, 2000.0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.music);
        MusicState state;
        const std::vector<Tone> tones = parseMusic(c.music, state);
        ASSERT_EQ(tones.size(), c.tones.size());
        for (std::size_t i = 0; i < tones.size(); ++i) {
            EXPECT_NEAR(tones[i].frequency_hz, c.tones[i].frequency_hz, kTolerance) << "tone " << i;
            EXPECT_NEAR(tones[i].duration_ms, c.tones[i].duration_ms, kTolerance) << "tone " << i;
        }
        EXPECT_TRUE(state.foreground);
    }
}

TEST(MusicStringTest, NotesLengthsAndTempo) {
    // The first tone of each string, and the length of all of its tones together.
    struct Case {
        const char* music;
        double frequency_hz;
        double sounded_ms;
        double total_ms;
    };
    // Worked values: a dotted quarter is 500 × 1.5 = 750 and a double-dotted one 500 × 2.25 =
    // 1125; at t32 a whole note is 4 × 60000 / 32 = 7500; legato sounds all 500 and staccato three
    // quarters, 375; c- in octave 3 is B of octave 2, 246.942 Hz; n0 is a rest of the default
    // length.
    const Case cases[] = {
        {"o3a", 440.0, 437.5, 500},      {"O3A", 440.0, 437.5, 500},        {"o 3 a 1 6", 440.0, 109.375, 125},
        {"o3c", 261.626, 437.5, 500},    {"o0c", 32.703, 437.5, 500},       {"o6b", 3951.066, 437.5, 500},
        {"o3a#", 466.164, 437.5, 500},   {"o3a+", 466.164, 437.5, 500},     {"o3b-", 466.164, 437.5, 500},
        {"o3c-", 246.942, 437.5, 500},   {"o3>a", 880.0, 437.5, 500},       {"o3<a", 220.0, 437.5, 500},
        {"n46", 440.0, 437.5, 500},      {"n1", 32.703, 437.5, 500},        {"n0", 0.0, 500, 500},
        {"o3a1", 440.0, 1750, 2000},     {"o3a64", 440.0, 27.34375, 31.25}, {"o3a.", 440.0, 656.25, 750},
        {"o3a..", 440.0, 984.375, 1125}, {"l8o3a", 440.0, 218.75, 250},     {"l8o3a2", 440.0, 875, 1000},
        {"t240o3a", 440.0, 218.75, 250}, {"t32l1p1", 0.0, 7500, 7500},      {"p4.", 0.0, 750, 750},
        {"mlo3a", 440.0, 500, 500},      {"mso3a", 440.0, 375, 500},        {"mlmno3a", 440.0, 437.5, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.music);
        MusicState state;
        const std::vector<Tone> tones = parseMusic(c.music, state);
        ASSERT_FALSE(tones.empty());
        EXPECT_NEAR(tones[0].frequency_hz, c.frequency_hz, 0.001);
        EXPECT_NEAR(tones[0].duration_ms, c.sounded_ms, kTolerance);
        EXPECT_NEAR(totalDuration_ms(tones), c.total_ms, kTolerance);
        // Every tone after the first is silence.
        for (std::size_t i = 1; i < tones.size(); ++i) EXPECT_EQ(tones[i].frequency_hz, 0.0) << "tone " << i;
    }
}

TEST(MusicStringTest, SettingsCarryOverToTheNextString) {
    MusicState state;
    // A string of settings alone yields no tones but updates the state.
    EXPECT_TRUE(parseMusic("mb o2 t60 l8 ms", state).empty());
    EXPECT_FALSE(state.foreground);
    EXPECT_EQ(state.octave, 2);
    EXPECT_EQ(state.tempo, 60);
    EXPECT_EQ(state.defaultLength, 8);
    EXPECT_EQ(state.articulation, Articulation::Staccato);

    // Octave 2's A as an eighth at tempo 60: 500 ms, three quarters of it sounded.
    const std::vector<Tone> tones = parseMusic("a", state);
    ASSERT_EQ(tones.size(), 2u);
    EXPECT_NEAR(tones[0].frequency_hz, 220.0, kTolerance);
    EXPECT_NEAR(tones[0].duration_ms, 375.0, kTolerance);

    parseMusic("MF", state);
    EXPECT_TRUE(state.foreground);
}

TEST(MusicStringTest, UnreadableStringsFailAndKeepTheState) {
    const char* const cases[] = {
        "x", "o", "o7", "a0",  "a65", "p",    "p0",   "p65",  "t31",   "t256", "t",   "l0", "l65", "n85",
        "n", "m", "mx", "o6>", "o0<", "o0c-", "o6b#", "o3a,", "p4p4x", "o3a;", "xo5", ".",  "#",   "o99999999999",
    };
    for (const char* music : cases) {
        SCOPED_TRACE(music);
        MusicState state;
        state.octave = 3;
        state.tempo = 150;
        // Valid settings before the fault must not stick either.
        const std::string tail = std::string("mb o5 t200 l16 ml ") + music;
        try {
            parseMusic(tail, state);
            ADD_FAILURE() << "accepted";
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.code(), FailureCode::IllegalFunctionCall);
        }
        // The prefix's o5, t200, l16, ml and mb would each have changed one of these fields, so a
        // failing parse must commit none of its settings.
        EXPECT_EQ(state.octave, 3);
        EXPECT_EQ(state.tempo, 150);
        EXPECT_EQ(state.defaultLength, 4);
        EXPECT_TRUE(state.foreground);
        EXPECT_EQ(state.articulation, Articulation::Normal);
    }
}

// beepTone takes no MusicState, so its tone is the same whatever has been played.
TEST(MusicStringTest, TheBeep) {
    EXPECT_EQ(beepTone().frequency_hz, 800.0);
    EXPECT_EQ(beepTone().duration_ms, 250.0);
}

}  // namespace
}  // namespace tambri
