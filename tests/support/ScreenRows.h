#pragma once

#include <string>
#include <string_view>

namespace tambri::testing {

// The image maker's help line, as the message line shows it.
inline constexpr std::string_view kHelpLine = "F1/2-COL (D)ir (G)et (S)ave (N)ew (E)nd";

// A 40-column row as the screen shows it: the text, then blanks.
inline std::string row40(std::string_view text) { return std::string(text) + std::string(40 - text.size(), ' '); }

// Row 24 with the help line.
inline std::string helpRow() { return row40(kHelpLine); }

// `text`, `times` times over.
inline std::string repeated(std::string_view text, int times) {
    std::string result;
    for (int time = 0; time < times; ++time) result += text;
    return result;
}

}  // namespace tambri::testing
