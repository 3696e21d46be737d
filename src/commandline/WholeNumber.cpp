/*
 * Parses with std::from_chars and accepts only a complete decimal number within int.
 */
#include "commandline/WholeNumber.h"

#include <charconv>

namespace tambri {

std::optional<int> wholeNumber(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Trailing characters leave end short of the text's end; a number out of range gives
    // result_out_of_range.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace tambri
