#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tambri {

// The numeric value of a text, as the program reads every typed number: blanks are skipped
// wherever they stand; an optional sign, digits, an optional decimal point with digits and an
// optional exponent (E or D, either case) form the number; the first character that cannot
// continue it ends it. A text without a leading number gives 0. "12abc" gives 12, "x" gives 0.
double numericValue(std::string_view text);

// How many characters of `text` the number read by numericValue takes up, trailing blanks
// included: the whole text when it is nothing but a number.
std::size_t numericLength(std::string_view text);

// Rounds to the nearest whole number, a value exactly halfway going away from zero (2.5 gives
// 3, -2.5 gives -3); nullopt when the result does not fit 16 bits signed.
std::optional<std::int16_t> roundToWhole(double value);

// numericValue followed by roundToWhole.
[[nodiscard]] std::optional<std::int16_t> wholeNumericValue(std::string_view text);

}  // namespace tambri
