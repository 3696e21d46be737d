/*
 * Parses a music string, command by command, into a list of timed tones, with each note split into
 * a sounding part and a silent part by the current articulation. MusicReader yields upper-cased
 * characters and numbers with blanks skipped. The helpers turn lengths, dots and semitones into
 * milliseconds and hertz. parseMusic works on a copy of the state and writes it back only after
 * the whole string has been read.
 */
#include "pc/MusicString.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/AsciiCase.h"
#include "platform/Failure.h"

namespace tambri {

namespace {

constexpr int kLowestOctave = 0;
constexpr int kHighestOctave = 6;
// N takes 0 to 84; 0 is a rest, and any other number n is semitone n - 1.
constexpr int kNoteNumbers = 84;  // N1 is C of octave 0, N84 is B of octave 6
// Semitones above C of the note letters A to G.
constexpr int kSemitoneOfLetter[7] = {9, 11, 0, 2, 4, 5, 7};
// A of octave 3 is 440 Hz, and it is note number 46.
constexpr int kSemitonesBelowConcertA = 45;
// Each dot lengthens by half again; a pile of dots would otherwise make a note of days, so
// anything longer than a minute is taken for a mistake.
constexpr double kLongestTone_ms = 60000.0;

[[noreturn]] void refuse() { throw Failure(FailureCode::IllegalFunctionCall); }

// Reads the music string left to right, blanks skipped, letters in either case.
class MusicReader {
public:
    explicit MusicReader(std::string_view music) : music_(music) {}

    // The next character that is not a blank, upper-cased, or nothing at the end.
    std::optional<char> next() {
        skipBlanks();
        if (position_ >= music_.size()) return std::nullopt;
        return asciiUpper(music_[position_++]);
    }

    bool accept(char wanted) {
        skipBlanks();
        if (position_ < music_.size() && asciiUpper(music_[position_]) == wanted) {
            ++position_;
            return true;
        }
        return false;
    }

    // Decimal digits, if any stand here; huge values are kept just above every limit.
    std::optional<int> number() {
        skipBlanks();
        if (position_ >= music_.size() || !isDigit(music_[position_])) return std::nullopt;
        int value = 0;
        while (position_ < music_.size() && isDigit(music_[position_])) {
            // Capping at 100000 keeps value * 10 within an int and still fails every range check.
            // Blanks between digits are skipped, so "1 2" reads as 12.
            value = std::min(value * 10 + (music_[position_] - '0'), 100000);
            ++position_;
            skipBlanks();
        }
        return value;
    }

    int numberIn(int lowest, int highest) {
        const std::optional<int> value = number();
        if (!value || *value < lowest || *value > highest) refuse();
        return *value;
    }

    int dots() {
        int count = 0;
        while (accept('.')) ++count;
        return count;
    }

private:
    static bool isDigit(char character) { return character >= '0' && character <= '9'; }
    void skipBlanks() {
        while (position_ < music_.size() && music_[position_] == ' ') ++position_;
    }

    std::string_view music_;
    std::size_t position_ = 0;
};

double noteDuration_ms(const MusicState& state, int length, int dotCount) {
    // A whole note lasts 240000 ms divided by the tempo in quarter notes a minute: T120 with
    // length 4 gives 500 ms, and one dot makes it 750 ms. The loop stops once the length passes
    // the limit, so a long run of dots cannot overflow; T32 L1 with six dots reaches about 85430
    // ms and is refused.
    double duration_ms = 240000.0 / (state.tempo * length);
    for (int dot = 0; dot < dotCount && duration_ms <= kLongestTone_ms; ++dot) duration_ms *= 1.5;
    if (duration_ms > kLongestTone_ms) refuse();
    return duration_ms;
}

// Semitones above C of octave 0, 0 to 83.
double frequencyOf_hz(int semitone) { return 440.0 * std::exp2((semitone - kSemitonesBelowConcertA) / 12.0); }

double soundedFraction(Articulation articulation) {
    switch (articulation) {
    case Articulation::Legato:
        return 1.0;
    case Articulation::Staccato:
        return 0.75;
    case Articulation::Normal:
        break;
    }
    return 0.875;
}

void addNote(std::vector<Tone>& tones, const MusicState& state, double frequency_hz, double duration_ms) {
    // Legato sounds the whole length and adds no silent tone; Normal turns 500 ms into 437.5 ms
    // sounding and 62.5 ms silent.
    const double sounded_ms = duration_ms * soundedFraction(state.articulation);
    tones.push_back({frequency_hz, sounded_ms});
    if (sounded_ms < duration_ms) tones.push_back({0.0, duration_ms - sounded_ms});
}

}  // namespace

std::vector<Tone> parseMusic(std::string_view music, MusicState& state) {
    // Tones and settings go into locals, so a refusal partway through leaves the caller's state
    // untouched and returns no tones.
    MusicState working = state;
    std::vector<Tone> tones;
    MusicReader reader(music);
    while (const std::optional<char> command = reader.next()) {
        switch (*command) {
        case 'M': {
            const std::optional<char> mode = reader.next();
            // MF and MB only set a flag; nothing here waits or plays.
            if (mode == 'F') {
                working.foreground = true;
            } else if (mode == 'B') {
                working.foreground = false;
            } else if (mode == 'N') {
                working.articulation = Articulation::Normal;
            } else if (mode == 'L') {
                working.articulation = Articulation::Legato;
            } else if (mode == 'S') {
                working.articulation = Articulation::Staccato;
            } else {
                refuse();
            }
            break;
        }
        case 'O':
            working.octave = reader.numberIn(kLowestOctave, kHighestOctave);
            break;
        case '<':
            if (working.octave == kLowestOctave) refuse();
            --working.octave;
            break;
        case '>':
            if (working.octave == kHighestOctave) refuse();
            ++working.octave;
            break;
        case 'L':
            working.defaultLength = reader.numberIn(1, 64);
            break;
        case 'T':
            working.tempo = reader.numberIn(32, 255);
            break;
        case 'P': {
            const int length = reader.numberIn(1, 64);
            // A pause is silence for its whole length, and unlike N0 its length must be given.
            tones.push_back({0.0, noteDuration_ms(working, length, reader.dots())});
            break;
        }
        case 'N': {
            const int noteNumber = reader.numberIn(0, kNoteNumbers);
            const double duration_ms = noteDuration_ms(working, working.defaultLength, reader.dots());
            // N0 rests for the default length with no articulation split.
            if (noteNumber == 0) {
                tones.push_back({0.0, duration_ms});
            } else {
                addNote(tones, working, frequencyOf_hz(noteNumber - 1), duration_ms);
            }
            break;
        }
        case 'A':
        case 'B':
        case 'C':
        case 'D':
        case 'E':
        case 'F':
        case 'G': {
            int semitone = working.octave * 12 + kSemitoneOfLetter[*command - 'A'];
            // The sharp or flat may carry the note out of range: C- in octave 0 gives -1 and B# in
            // octave 6 gives 84, and both are refused.
            if (reader.accept('#') || reader.accept('+')) {
                ++semitone;
            } else if (reader.accept('-')) {
                --semitone;
            }
            if (semitone < 0 || semitone >= kNoteNumbers) refuse();
            const std::optional<int> length = reader.number();
            // A length written as 0 is refused; a missing length takes the default length.
            if (length && (*length < 1 || *length > 64)) refuse();
            const double duration_ms = noteDuration_ms(working, length.value_or(working.defaultLength), reader.dots());
            addNote(tones, working, frequencyOf_hz(semitone), duration_ms);
            break;
        }
        default:
            // Any other character, a stray digit or dot included, refuses the whole string.
            refuse();
        }
    }
    state = working;
    return tones;
}

Tone beepTone() { return {800.0, 250.0}; }

}  // namespace tambri
