/*
 * Builds a reproducible test session from a seed: entries to place in the program's directory and
 * a string of keys in key notation. makeRandomSession draws the placed entries first, then one to
 * four visits, each chosen by a roll out of 100 and built by a helper that combines answers,
 * commands and stray keys from the fixed tables. All draws come from one Dice in a fixed order, so
 * changing how many draws a helper makes, or their order, changes every later value for the same
 * seed. placeEntries then writes the chosen entries into a directory.
 */
#include "support/RandomSession.h"

#include <sys/stat.h>

#include <fstream>
#include <random>
#include <stdexcept>
#include <string_view>

namespace tambri::testing {

namespace {

// Draws from the one engine whose sequence the standard fixes, without the library's
// distributions, whose results differ between implementations: a seed must replay anywhere.
// For the same reason no expression below draws twice, since the order in which the operands
// of one expression are worked out is the compiler's choice.
class Dice {
public:
    explicit Dice(std::uint64_t seed) : engine_(seed) {}

    // Takes the engine's value modulo count, so count must be above zero; the slight bias of the
    // modulo does not matter for replay.
    std::size_t below(std::size_t count) { return static_cast<std::size_t>(engine_() % count); }
    // Both ends are included: between(2, 45) is 2 plus below(44), giving 2 to 45.
    int between(int lowest, int highest) {
        return lowest + static_cast<int>(below(static_cast<std::size_t>(highest - lowest + 1)));
    }
    // True for draws 0 to percent minus one out of 100: chance(45) holds for 45 of the 100 values.
    bool chance(int percent) { return below(100) < static_cast<std::size_t>(percent); }
    template <typename Item>
    const Item& pick(const std::vector<Item>& items) {
        return items[below(items.size())];
    }

private:
    std::mt19937_64 engine_;
};

using Texts = std::vector<std::string>;

// --- Files in the directory beforehand ----------------------------------------------------

// An image file as Save writes it, every pixel of `colour`: the count, the size, then the
// block's words (width in bits, height, then the bytes of the rows, two to a word, the first
// in the low half).
std::string imageBytes(int width, int height, int colour) {
    // The pixel bytes fill the words from index 2; BIG.IMG at 40 by 30 fills them exactly, with 10
    // bytes a row, 300 bytes and 150 words at indices 2 to 151.
    std::vector<int> words(152, 0);
    // Two bits a pixel, so a width of 7 gives 14.
    words[0] = 2 * width;
    words[1] = height;
    // Four pixels to a byte, rounded up: a width of 7 gives 2 bytes a row.
    const int rowBytes = (width + 3) / 4;
    for (int byte = 0; byte < height * rowBytes; ++byte) {
        // Multiplying by 0x55 repeats the two-bit colour in all four pixels of the byte: colour 3
        // gives 0xFF and colour 1 gives 0x55.
        const int value = colour * 0x55;
        words[static_cast<std::size_t>(2 + byte / 2)] |= byte % 2 == 0 ? value : value << 8;
    }
    std::string text = "152\r\n" + std::to_string(width) + "\r\n" + std::to_string(height) + "\r\n";
    // Words are written as signed 16-bit numbers, so 0xFFFF, two bytes of colour 3, is written as
    // -1.
    for (int word : words) text += std::to_string(word >= 0x8000 ? word - 0x10000 : word) + "\r\n";
    return text;
}

// Every zero is followed by the separator, including the last.
std::string zeros(int count, std::string_view separator) {
    std::string text;
    for (int index = 0; index < count; ++index) text += "0" + std::string(separator);
    return text;
}

std::vector<PlacedEntry> placedEntries(Dice& dice) {
    using Kind = PlacedEntry::Kind;
    std::string noise;
    // The 300 noise draws are made whether or not NOISE.IMG is kept, so the draws that follow do
    // not depend on that choice.
    for (int byte = 0; byte < 300; ++byte) noise += static_cast<char>(dice.below(256));
    const std::vector<PlacedEntry> candidates = {
        {"GOOD.IMG", Kind::File, imageBytes(2, 2, 0)},
        {"BIG.IMG", Kind::File, imageBytes(40, 30, 3)},
        {"PART.IMG", Kind::File, imageBytes(7, 5, 1)},
        {"lower.img", Kind::File, imageBytes(3, 3, 2)},
        {"toolongname.img", Kind::File, imageBytes(2, 2, 1)},
        {"LOCKED.IMG", Kind::ReadOnlyFile, imageBytes(4, 4, 2)},
        {"COMMAS.IMG", Kind::File, "152,2,2,4,2," + zeros(150, ",")},
        {"FRACT.IMG", Kind::File, "151.6 2.4 2.5 3.6 2 " + zeros(150, " ")},
        {"SHORT.IMG", Kind::File, "152\r\n2\r\n"},
        {"TEXT.IMG", Kind::File, "152\r\n2\r\n2\r\nabc\r\n"},
        {"OVER.IMG", Kind::File, "152\r\n99999\r\n2\r\n"},
        {"ZERO.IMG", Kind::File, "0\r\n2\r\n2\r\n"},
        {"MANY.IMG", Kind::File, "154\r\n2\r\n2\r\n" + zeros(154, "\r\n")},
        {"NEG.IMG", Kind::File, "-1\r\n2\r\n2\r\n"},
        {"WIDE.IMG", Kind::File, "152\r\n41\r\n2\r\n82\r\n2\r\n" + zeros(150, "\r\n")},
        {"FLAT.IMG", Kind::File, "152\r\n2\r\n1\r\n4\r\n1\r\n" + zeros(150, "\r\n")},
        {"OFFSCR.IMG", Kind::File, "152\r\n2\r\n2\r\n640\r\n200\r\n" + zeros(150, "\r\n")},
        {"EMPTY.IMG", Kind::File, ""},
        {"NOISE.IMG", Kind::File, noise},
        {"EOF.IMG",
         Kind::File,
         "152\r\n2\r\n\x1a"
         "2\r\n"},
        {"LONGNUM.IMG", Kind::File, "1" + std::string(400, '0') + "\r\n"},
        {"DIR.IMG", Kind::Directory, ""},
    };
    std::vector<PlacedEntry> placed;
    for (const PlacedEntry& candidate : candidates) {
        // Each candidate is kept on its own 45 percent draw, in list order.
        if (dice.chance(45)) placed.push_back(candidate);
    }
    // Settings files: usually none or an old one, now and then one that cannot be replaced.
    for (const std::string name : {"TMB.INI", "ZORUZA.INI"}) {
        // 0 to 29 gives an old file (30 percent), 30 to 33 a read-only one, 34 to 37 a directory
        // (4 percent each), and the remaining 62 percent nothing.
        const std::size_t roll = dice.below(100);
        if (roll < 30) {
            placed.push_back({name, Kind::File, "old settings\r\n"});
        } else if (roll < 34) {
            placed.push_back({name, Kind::ReadOnlyFile, "kept settings\r\n"});
        } else if (roll < 38) {
            placed.push_back({name, Kind::Directory, ""});
        }
    }
    return placed;
}

// --- Keys -----------------------------------------------------------------------------------

const Texts kSaveNames = {"HOUSE",  "h",      "ABCDEFGH", "ABCDEFGHI", "x.img", "A.B",  "../UP",
                          "..\\UP", "C:UP",   "/tmp/UP",  "A*",        "A?",    "A B",  "",
                          "\u00e9", "LOCKED", "DIR",      "GOOD",      "BIG",   "lower"};
// Names of the placed images recur here, so a Get finds the file only in sessions where it was
// placed.
const Texts kGetNames = {"GOOD",   "BIG",      "PART",    "lower",  "toolongname", "LOCKED",
                         "COMMAS", "FRACT",    "SHORT",   "TEXT",   "OVER",        "ZERO",
                         "MANY",   "NEG",      "WIDE",    "FLAT",   "OFFSCR",      "EMPTY",
                         "NOISE",  "EOF",      "LONGNUM", "DIR",    "NOPE",        "",
                         "HOUSE",  "good.img", "../GOOD", "C:GOOD", "A*",          "ANAMEOFMORETHANEIGHT"};
// Get takes a name of any length; now and then one longer than the line editor takes.
std::string getName(Dice& dice) { return dice.chance(3) ? std::string(300, 'G') : dice.pick(kGetNames); }

const Texts kCursorKeys = {"{Up}", "{Down}", "{Left}", "{Right}", "{Home}", "{End}", "{PgUp}", "{PgDn}"};
const Texts kOtherKeys = {"{F3}", "{F4}", "{F5}", "{F6}", "{F7}", "{F8}", "{F9}", "{F10}", "{Ins}", "{Del}"};
// Several digits appear twice, which doubles their weight in pick.
const Texts kPaintKeys = {"0", "1", "2", "3",      "0",      "1",       "2",     "3",     "4",           "7", "9",
                          " ", "x", "#", "\u00e9", "\u2591", "{Enter}", "{Tab}", "{Esc}", "{Backspace}", "{{"};
// Anything at all, for keys typed where the program does not expect them.
const Texts kStrayKeys = {"x", "Y", "n", "1", " ", "{Enter}", "{Esc}", "{F1}", "{Up}", "{Backspace}", "{{", "\u2591"};

std::string line(const std::string& text) { return text + "\n"; }

// Answers to a numeric question: a few that are refused or out of range, then one in range.
std::string numberAnswers(Dice& dice, const Texts& refused, const Texts& taken) {
    std::string keys;
    // Zero to two refused answers, each a line, then one line that is taken.
    for (int count = dice.between(0, 2); count > 0; --count) keys += line(dice.pick(refused));
    return keys + line(dice.pick(taken));
}

// Two questions in a row, each with its own refused and taken answers.
std::string sizeAnswers(Dice& dice) {
    std::string keys =
        numberAnswers(dice, {"1", "41", "x", "-3", "1e9", "99999", "0", ""}, {"2", "10", "40", "7", " 5 ", "2.5"});
    keys += numberAnswers(dice, {"1", "31", "x", "", "70000"}, {"2", "8", "30", "13"});
    return keys;
}

std::string randomText(Dice& dice, int longest) {
    // Now and then more than the line editor takes (255 characters).
    const Texts pieces = {
        "a", "Next page", "\"quoted\"", ",", ";", " ", "\u00e9", "\u2591", "{{", "7", "Z", std::string(130, 'w')};
    std::string text;
    // Zero to `longest` pieces; with the 130-character piece, two picks already pass 255
    // characters.
    for (int count = dice.between(0, longest); count > 0; --count) text += dice.pick(pieces);
    return text;
}

std::string saveCommand(Dice& dice) {
    std::string name = dice.pick(kSaveNames);
    // The name is followed by a line feed even when it is empty.
    std::string keys = "S" + line(name);
    // A name of more than eight characters is refused and asked for again.
    if (name.size() > 8) keys += line(dice.pick(Texts{"HOUSE", "SECOND", ""}));
    return keys;
}

std::string imageCommand(Dice& dice) {
    // Rolls split as 0–29 cursor keys, 30–54 paint keys, 55–59 F1 or F2, 60–63 other keys, 64–74
    // Save, 75–81 Get, 82–86 D, 87–92 N and 93–99 E.
    const std::size_t roll = dice.below(100);
    if (roll < 30) {
        const std::string& key = dice.pick(kCursorKeys);
        if (!dice.chance(25)) return key;
        // The count goes before the closing brace: "{Up}" becomes, for instance, "{Up 7}".
        return key.substr(0, key.size() - 1) + " " + std::to_string(dice.between(2, 45)) + "}";
    }
    if (roll < 55) return dice.pick(kPaintKeys);
    if (roll < 60) return dice.chance(50) ? "{F1 " + std::to_string(dice.between(1, 17)) + "}" : "{F2}";
    if (roll < 64) return dice.pick(kOtherKeys);
    if (roll < 75) return saveCommand(dice);
    if (roll < 82) {
        // A damaged file ends on the failure screen, which waits for Enter.
        std::string keys = "G" + line(getName(dice));
        if (dice.chance(50)) keys += "\n";
        return keys;
    }
    if (roll < 87) return "D" + dice.pick(kStrayKeys);
    if (roll < 93) {
        // Three equal outcomes: refuse with n, a stray key between two N's, or y followed by size
        // answers.
        const std::size_t answer = dice.below(3);
        if (answer == 0) return "Nn";
        if (answer == 1) return "N" + dice.pick(kStrayKeys) + "N";
        return "Ny" + sizeAnswers(dice);
    }
    if (dice.chance(10)) {
        // More echoes than row 24 has room for after the question.
        std::string keys = "E";
        for (int count = dice.between(25, 45); count > 0; --count)
            keys += dice.pick(Texts{"a", "b", "{F1}", "{Up}", "1"});
        return keys + "n";
    }
    return dice.chance(50) ? "En" : "E" + dice.pick(kStrayKeys) + "n";
}

std::string imageMakerVisit(Dice& dice) {
    std::string keys = "1\n";
    // 0 to 6 starts with N or n (70 percent), 7 and 8 open a file with O (20 percent), and 9 types
    // a stray key before N.
    const std::size_t entry = dice.below(10);
    if (entry < 7) {
        keys += dice.chance(50) ? "N" : "n";
        keys += sizeAnswers(dice);
    } else if (entry < 9) {
        keys += "O" + line(getName(dice));
        if (dice.chance(50)) keys += "\n";
    } else {
        keys += dice.pick(kStrayKeys) + "N";
        keys += sizeAnswers(dice);
    }
    // Between 3 and 60 commands, each followed by a stray key 3 percent of the time.
    for (int count = dice.between(3, 60); count > 0; --count) {
        keys += imageCommand(dice);
        if (dice.chance(3)) keys += dice.pick(kStrayKeys);
    }
    // In 75 percent of visits the session ends with E, and 80 percent of those answer y at once.
    if (dice.chance(75)) keys += dice.chance(80) ? "Ey" : "E" + dice.pick(kStrayKeys) + "y";
    return keys;
}

std::string driveAnswer(Dice& dice) {
    std::string answer = dice.pick(Texts{"", "a", "C", "\u00e9", " b ", "AB", "xyz"});
    std::string keys = line(answer);
    if (answer.size() > 1 && answer != " b " && answer != "\u00e9") keys += line(dice.pick(Texts{"", "D"}));
    return keys;
}

std::string colourAnswers(Dice& dice) {
    // The between draw is made while the arguments are evaluated, before any draw inside
    // numberAnswers.
    return numberAnswers(
        dice, {"0", "", "51", "-1", "x", "99999"}, {"1", "2", "21", "50", std::to_string(dice.between(1, 50))});
}

std::string editorSetupVisit(Dice& dice) {
    std::string keys = "2\n" + driveAnswer(dice);
    keys += numberAnswers(dice, {"20", "80", "x", "1e9", "-5", "99999"}, {"", "21", "79", "50", "40.4", " 33 "});
    // At most three lines: after each, a 25 percent draw adds n or N and tries again, and the
    // third attempt ends the loop.
    for (int attempt = 0;; ++attempt) {
        keys += line(dice.pick(Texts{
            "", "1;79", " 8 ; 16", "4;;x;9", "2;3;4;5;6;7;8;9;10;11;12;13", "99999;1e9", ";;;", randomText(dice, 6)}));
        if (attempt == 2 || !dice.chance(25)) break;
        keys += dice.chance(50) ? "n" : "N";
    }
    keys += dice.pick(Texts{"y", "Y", "q", "{F1}", "{Enter}"});
    keys += colourAnswers(dice);
    keys += colourAnswers(dice);
    return keys + line(randomText(dice, 3));
}

std::string authoringSetupVisit(Dice& dice) {
    std::string keys = "3\n" + driveAnswer(dice);
    keys += colourAnswers(dice);
    keys += line(randomText(dice, 2));
    for (int count = dice.between(0, 2); count > 0; --count) keys += dice.pick(Texts{"x", "{F1}", "{Enter}", "1"});
    // Half the visits end here with N or n; the others answer Y and then give eight lines of text.
    if (dice.chance(50)) return keys + dice.pick(Texts{"N", "n"});
    keys += dice.pick(Texts{"Y", "y"});
    for (int meaning = 0; meaning < 8; ++meaning) keys += line(randomText(dice, 4));
    return keys;
}

std::string menuDetour(Dice& dice) { return line(dice.pick(Texts{"", "0", "5", "x", "-1", "99999", "1e9", " "})); }

}  // namespace

RandomSession makeRandomSession(std::uint64_t seed) {
    Dice dice(seed);
    RandomSession session;
    session.seed = seed;
    // Entries are drawn before any key, so the placed files depend on the seed alone and not on
    // how the keys were drawn.
    session.placed = placedEntries(dice);
    // One to four visits, rolled 50 percent image maker, 20 percent editor setup, 20 percent
    // authoring setup and 10 percent a menu detour.
    for (int visit = dice.between(1, 4); visit > 0; --visit) {
        const std::size_t roll = dice.below(100);
        if (roll < 50) {
            session.keys += imageMakerVisit(dice);
        } else if (roll < 70) {
            session.keys += editorSetupVisit(dice);
        } else if (roll < 90) {
            session.keys += authoringSetupVisit(dice);
        } else {
            session.keys += menuDetour(dice);
        }
        if (dice.chance(5)) session.keys += dice.pick(kStrayKeys);
    }
    // In 5 percent of sessions the keys end with "4" and a line feed.
    if (dice.chance(5)) session.keys += "4\n";
    return session;
}

void placeEntries(const RandomSession& session, const std::filesystem::path& directory) {
    for (const PlacedEntry& entry : session.placed) {
        const std::filesystem::path path = directory / entry.name;
        if (entry.kind == PlacedEntry::Kind::Directory) {
            std::filesystem::create_directory(path);
            continue;
        }
        // Binary mode writes the CR LF pairs and noise bytes unchanged.
        std::ofstream out(path, std::ios::binary);
        out << entry.bytes;
        if (!out) throw std::runtime_error("cannot place " + path.string());
        out.close();
        // The mode is set after the contents are written and the file is closed; the result of
        // chmod is not checked.
        if (entry.kind == PlacedEntry::Kind::ReadOnlyFile) ::chmod(path.c_str(), 0444);
    }
}

}  // namespace tambri::testing
