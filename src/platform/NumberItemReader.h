#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/Failure.h"
#include "platform/NumericValue.h"

// How the PC reads the numbers of a text file, item by item: any run of blanks, tabs, commas,
// carriage returns and line feeds separates items; character 26 or the end of the bytes ends
// the file. One rule for every reader, whether the bytes come from a file or from memory.
namespace tambri::NumberItems {

constexpr int kEndOfFile = 26;
// No number is longer; a longer item is refused at once, without reading the rest of it.
constexpr std::size_t kLongestItem = 255;

inline bool isSeparator(int character) {
    return character == ' ' || character == '\t' || character == ',' || character == '\r' || character == '\n';
}

// The next item's value, or the failure code that reading it gives: InputPastEnd when the
// file ends first, TypeMismatch for an item that is not wholly a number, Overflow for one
// that does not fit 16 bits once rounded. `source` offers `int peek()` (-1 at the end) and
// `void advance()`. Memory stays fixed however long the item.
struct Result {
    std::int16_t value = 0;
    int failureCode = 0;  // 0 when a value was read
};

template <typename Source>
Result readNumber(Source& source) {
    int character = source.peek();
    while (character >= 0 && isSeparator(character)) {
        source.advance();
        character = source.peek();
    }
    if (character < 0 || character == kEndOfFile) return {0, FailureCode::InputPastEnd};

    std::array<char, kLongestItem> item{};
    std::size_t length = 0;
    while (character >= 0 && character != kEndOfFile && !isSeparator(character)) {
        if (length == item.size()) return {0, FailureCode::TypeMismatch};
        item[length++] = static_cast<char>(character);
        source.advance();
        character = source.peek();
    }
    const std::string_view text(item.data(), length);
    if (numericLength(text) != text.size()) return {0, FailureCode::TypeMismatch};
    const std::optional<std::int16_t> value = roundToWhole(numericValue(text));
    if (!value) return {0, FailureCode::Overflow};
    return {*value, 0};
}

}  // namespace tambri::NumberItems
