#pragma once

#include <string>
#include <variant>

namespace tambri {

// A key as the PC's keyboard service hands it over: empty for no key, one character for an
// ordinary key, or a zero character followed by the scan code for an extended key.
using KeyText = std::string;

namespace ScanCode {
enum : int {
    F1 = 59,  // F1 to F10 are 59 to 68
    F2 = 60,
    F10 = 68,
    Home = 71,
    Up = 72,
    PgUp = 73,
    Left = 75,
    Right = 77,
    End = 79,
    Down = 80,
    PgDn = 81,
    Ins = 82,
    Del = 83,
};
}  // namespace ScanCode

namespace KeyChar {
enum : char {
    Backspace = 8,
    Tab = 9,
    Enter = 13,
    Esc = 27,
};
}  // namespace KeyChar

inline KeyText extendedKey(int scanCode) { return KeyText{'\0', static_cast<char>(scanCode)}; }

inline bool isExtendedKey(const KeyText& key) { return key.size() == 2 && key[0] == '\0'; }

// The scan code of an extended key, or -1.
inline int scanCodeOf(const KeyText& key) { return isExtendedKey(key) ? static_cast<unsigned char>(key[1]) : -1; }

// A press of a pointer (a mouse button, a finger) on the screen, at pixel (x, y) of the mode's
// own resolution: 320 by 200 in the graphics mode. The PC had no pointer; it is the one input
// the program takes beyond the PC's keyboard, and only where it asks for it.
struct PointerPress {
    int x = 0;
    int y = 0;
    bool operator==(const PointerPress&) const = default;
};

// A key, or a press of a pointer.
using Input = std::variant<KeyText, PointerPress>;

}  // namespace tambri
