#include "platform/NumericValue.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace tambri {

namespace {

struct ScannedNumber {
    bool negative = false;
    std::string significantDigits;  // at most kMaxDigits, leading zeros dropped
    long exponent = 0;              // the value is significantDigits * 10^exponent
    std::size_t length = 0;         // characters of the text taken, trailing blanks included
    bool hasDigits = false;
};

// More digits than a double can tell apart only move the exponent, so a long run of them
// cannot make the scan keep an unbounded copy.
constexpr std::size_t kMaxDigits = 40;
constexpr long kExponentLimit = 100000;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

long clampExponent(long exponent) { return std::clamp(exponent, -kExponentLimit, kExponentLimit); }

// Reads the leading number of `text`, skipping blanks wherever they stand.
ScannedNumber scanNumber(std::string_view text) {
    ScannedNumber number;
    std::size_t at = 0;
    const auto skipBlanks = [&] {
        while (at < text.size() && text[at] == ' ') ++at;
    };

    skipBlanks();
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        number.negative = text[at++] == '-';
        skipBlanks();
    }
    while (at < text.size() && isDigit(text[at])) {
        if (!(text[at] == '0' && number.significantDigits.empty())) {
            if (number.significantDigits.size() < kMaxDigits)
                number.significantDigits += text[at];
            else
                number.exponent = clampExponent(number.exponent + 1);
        }
        number.hasDigits = true;
        ++at;
        skipBlanks();
    }
    if (at < text.size() && text[at] == '.') {
        ++at;
        skipBlanks();
        while (at < text.size() && isDigit(text[at])) {
            if (number.significantDigits.size() < kMaxDigits) {
                if (!number.significantDigits.empty() || text[at] != '0') number.significantDigits += text[at];
                number.exponent = clampExponent(number.exponent - 1);
            }
            number.hasDigits = true;
            ++at;
            skipBlanks();
        }
    }
    if (!number.hasDigits) return ScannedNumber{};
    number.length = at;
    if (at < text.size() && (text[at] == 'E' || text[at] == 'e' || text[at] == 'D' || text[at] == 'd')) {
        std::size_t probe = at + 1;
        while (probe < text.size() && text[probe] == ' ') ++probe;
        bool negativeExponent = false;
        if (probe < text.size() && (text[probe] == '+' || text[probe] == '-')) {
            negativeExponent = text[probe] == '-';
            ++probe;
            while (probe < text.size() && text[probe] == ' ') ++probe;
        }
        long written = 0;
        while (probe < text.size() && (isDigit(text[probe]) || text[probe] == ' ')) {
            if (text[probe] != ' ') written = clampExponent(written * 10 + (text[probe] - '0'));
            ++probe;
        }
        // A lone exponent letter still belongs to the number: "1E" reads as 1.
        number.exponent = clampExponent(number.exponent + (negativeExponent ? -written : written));
        number.length = probe;
    }
    return number;
}

}  // namespace

double numericValue(std::string_view text) {
    const ScannedNumber number = scanNumber(text);
    if (number.significantDigits.empty()) return 0.0;
    const std::string literal =
        (number.negative ? "-" : "") + number.significantDigits + "e" + std::to_string(number.exponent);
    return std::strtod(literal.c_str(), nullptr);
}

std::size_t numericLength(std::string_view text) {
    const ScannedNumber number = scanNumber(text);
    if (!number.hasDigits) return 0;
    return number.length;
}

std::optional<std::int16_t> roundToWhole(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    const double rounded = std::round(value);  // halfway cases go away from zero
    if (rounded < std::numeric_limits<std::int16_t>::min() || rounded > std::numeric_limits<std::int16_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int16_t>(rounded);
}

std::optional<std::int16_t> wholeNumericValue(std::string_view text) { return roundToWhole(numericValue(text)); }

}  // namespace tambri
