#pragma once

#include <cstddef>
#include <string_view>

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

// Whether two texts are the same but for the case of ASCII letters.
constexpr bool sameIgnoringCase(std::string_view first, std::string_view second) {
    if (first.size() != second.size()) return false;
    for (std::size_t at = 0; at < first.size(); ++at) {
        if (asciiLower(first[at]) != asciiLower(second[at])) return false;
    }
    return true;
}

}  // namespace tambri
