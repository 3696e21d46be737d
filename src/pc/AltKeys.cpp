#include "pc/AltKeys.h"

#include <iterator>
#include <string_view>

#include "platform/AsciiCase.h"

namespace tambri {

std::optional<int> altScanCode(char letterOrDigit) {
    // The letter rows of the keyboard, each with the scan code of its first key.
    struct KeyRow {
        std::string_view keys;
        int firstScanCode;
    };
    constexpr KeyRow kRows[] = {{"qwertyuiop", 16}, {"asdfghjkl", 30}, {"zxcvbnm", 44}, {"1234567890", 120}};
    const char key = asciiLower(letterOrDigit);
    for (const KeyRow& row : kRows) {
        if (const std::size_t at = row.keys.find(key); at != std::string_view::npos) {
            return row.firstScanCode + static_cast<int>(at);
        }
    }
    return std::nullopt;
}

}  // namespace tambri
