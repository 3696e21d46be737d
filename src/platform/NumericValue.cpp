#include "platform/NumericValue.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace tambri {

namespace {

struct ScannedNumber {
    std::string literal;        // sign, digits, point and exponent, blanks removed
    std::size_t length = 0;     // characters of the text taken, trailing blanks included
    bool hasDigits = false;
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads the leading number of `text`, skipping blanks wherever they stand.
ScannedNumber scanNumber(std::string_view text) {
    ScannedNumber number;
    std::size_t at = 0;
    const auto skipBlanks = [&] {
        while (at < text.size() && text[at] == ' ') ++at;
    };
    const auto taken = [&] { number.length = at; };

    skipBlanks();
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        number.literal += text[at++];
        skipBlanks();
    }
    // Digits bounded so that a long run of them cannot make the literal grow without end;
    // further digits still count towards the magnitude through the exponent.
    constexpr std::size_t kMaxDigits = 40;
    long extraExponent = 0;
    while (at < text.size() && isDigit(text[at])) {
        if (number.literal.size() < kMaxDigits) number.literal += text[at];
        else ++extraExponent;
        number.hasDigits = true;
        ++at;
        skipBlanks();
    }
    if (at < text.size() && text[at] == '.') {
        number.literal += '.';
        ++at;
        skipBlanks();
        while (at < text.size() && isDigit(text[at])) {
            if (number.literal.size() < kMaxDigits) number.literal += text[at];
            number.hasDigits = true;
            ++at;
            skipBlanks();
        }
    }
    if (!number.hasDigits) {
        number.literal.clear();
        number.length = 0;
        return number;
    }
    taken();
    if (at < text.size() && (text[at] == 'E' || text[at] == 'e' || text[at] == 'D' || text[at] == 'd')) {
        std::size_t probe = at + 1;
        while (probe < text.size() && text[probe] == ' ') ++probe;
        bool negative = false;
        if (probe < text.size() && (text[probe] == '+' || text[probe] == '-')) {
            negative = text[probe] == '-';
            ++probe;
            while (probe < text.size() && text[probe] == ' ') ++probe;
        }
        if (probe < text.size() && isDigit(text[probe])) {
            long exponent = 0;
            while (probe < text.size() && (isDigit(text[probe]) || text[probe] == ' ')) {
                if (text[probe] != ' ' && exponent < 100000) exponent = exponent * 10 + (text[probe] - '0');
                ++probe;
            }
            extraExponent += negative ? -exponent : exponent;
            at = probe;
            taken();
        } else {
            // A lone exponent letter still belongs to the number: "1E" reads as 1.
            at = probe;
            taken();
        }
    }
    if (extraExponent != 0) number.literal += "e" + std::to_string(extraExponent);
    return number;
}

}  // namespace

double numericValue(std::string_view text) {
    const ScannedNumber number = scanNumber(text);
    if (!number.hasDigits) return 0.0;
    return std::strtod(number.literal.c_str(), nullptr);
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
