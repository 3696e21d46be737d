#pragma once

#include <string>

namespace tambri {

// A key as the PC's keyboard service hands it over: empty for no key, one character for an
// ordinary key, or a zero character followed by the scan code for an extended key.
using KeyText = std::string;

namespace ScanCode {
constexpr int F1 = 59;  // F1 to F10 are 59 to 68
constexpr int F2 = 60;
constexpr int F10 = 68;
constexpr int Home = 71;
constexpr int Up = 72;
constexpr int PgUp = 73;
constexpr int Left = 75;
constexpr int Right = 77;
constexpr int End = 79;
constexpr int Down = 80;
constexpr int PgDn = 81;
constexpr int Ins = 82;
constexpr int Del = 83;
}  // namespace ScanCode

namespace KeyChar {
constexpr char Backspace = 8;
constexpr char Tab = 9;
constexpr char Enter = 13;
constexpr char Esc = 27;
}  // namespace KeyChar

inline KeyText extendedKey(int scanCode) { return KeyText{'\0', static_cast<char>(scanCode)}; }

inline bool isExtendedKey(const KeyText& key) { return key.size() == 2 && key[0] == '\0'; }

// The scan code of an extended key, or -1.
inline int scanCodeOf(const KeyText& key) {
    return isExtendedKey(key) ? static_cast<unsigned char>(key[1]) : -1;
}

}  // namespace tambri
