// Feeds arbitrary text to the numeric value of a text, which reads every typed number and
// every number of an image file. The reader skips blanks wherever they stand and keeps only
// so many digits; here a plain model checks it: take the blanks out, read the leading number
// by the same grammar and let the C library convert it. Value and length must agree with the
// model, and the rounding to a whole number must stay within half of the value.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/NumericValue.h"

namespace {

using namespace tambri;

bool isDigit(char character) { return character >= '0' && character <= '9'; }

struct ModelNumber {
    double value = 0;
    std::size_t length = 0;  // in characters of the original text, trailing blanks included
};

ModelNumber modelNumber(std::string_view text) {
    // The text without blanks, and where each of its characters stood.
    std::string packed;
    std::vector<std::size_t> origin;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == ' ') continue;
        packed += text[at];
        origin.push_back(at);
    }

    std::size_t at = 0;
    std::string literal;
    if (at < packed.size() && (packed[at] == '+' || packed[at] == '-')) literal += packed[at++];
    bool digits = false;
    while (at < packed.size() && isDigit(packed[at])) {
        literal += packed[at++];
        digits = true;
    }
    if (at < packed.size() && packed[at] == '.') {
        literal += packed[at++];
        while (at < packed.size() && isDigit(packed[at])) {
            literal += packed[at++];
            digits = true;
        }
    }
    if (!digits) return {};
    if (at < packed.size() && (packed[at] == 'E' || packed[at] == 'e' || packed[at] == 'D' || packed[at] == 'd')) {
        ++at;
        std::string exponent;
        if (at < packed.size() && (packed[at] == '+' || packed[at] == '-')) exponent += packed[at++];
        bool exponentDigits = false;
        std::size_t significant = 0;
        while (at < packed.size() && isDigit(packed[at])) {
            // Beyond a few digits the exponent only says "huge" or "tiny".
            if (significant > 0 || packed[at] != '0') ++significant;
            if (significant > 0 && significant < 9) exponent += packed[at];
            exponentDigits = true;
            ++at;
        }
        if (exponentDigits) literal += "e" + exponent + (significant == 0 ? "0" : "");
    }

    ModelNumber number;
    number.value = std::strtod(literal.c_str(), nullptr);
    number.length = origin[at - 1] + 1;
    while (number.length < text.size() && text[number.length] == ' ') ++number.length;
    return number;
}

bool close(double left, double right) {
    if (std::isinf(left) || std::isinf(right)) return left == right;
    // The reader keeps 40 significant digits, so its last bit may differ from a full reading.
    return std::fabs(left - right) <= 1e-14 * std::fmax(std::fabs(left), std::fabs(right)) + 1e-300;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const double value = numericValue(text);
    const std::size_t length = numericLength(text);
    const ModelNumber model = modelNumber(text);

    if (std::isnan(value)) __builtin_trap();
    if (!close(value, model.value)) __builtin_trap();
    if (length != model.length) __builtin_trap();
    // Whatever follows the number does not change it.
    if (numericValue(text.substr(0, length)) != value) __builtin_trap();

    const auto whole = wholeNumericValue(text);
    if (whole && std::fabs(*whole - value) > 0.5) __builtin_trap();
    if (!whole && std::fabs(value) < 32767.0) __builtin_trap();
    return 0;
}
