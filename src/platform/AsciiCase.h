#pragma once

namespace tambri {

// Case as the PC's keyboard handling and DOS see it: only the 26 ASCII letters have a case;
// every other byte, the code page 437 letters from 128 up included, stays as it is. Not the C
// library's, whose answer depends on the locale.
constexpr char asciiUpper(char character) {
    return character >= 'a' && character <= 'z' ? static_cast<char>(character - 'a' + 'A') : character;
}

constexpr char asciiLower(char character) {
    return character >= 'A' && character <= 'Z' ? static_cast<char>(character - 'A' + 'a') : character;
}

}  // namespace tambri
