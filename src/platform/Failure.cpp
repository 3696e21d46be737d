/*
 * Finds a code's row by a linear search of kFailureCodeTexts. The description falls back to
 * "failure N" for a code without a row, so 99 gives "failure 99".
 */
#include "platform/Failure.h"

#include <algorithm>

namespace tambri {

std::optional<FailureCodeText> failureCodeText(int code) {
    const auto* const row = std::find_if(std::begin(kFailureCodeTexts),
                                         std::end(kFailureCodeTexts),
                                         [code](const FailureCodeText& text) { return text.code == code; });
    if (row == std::end(kFailureCodeTexts)) return std::nullopt;
    return *row;
}

std::string failureDescription(int code) {
    if (const std::optional<FailureCodeText> text = failureCodeText(code)) return std::string(text->description);
    return "failure " + std::to_string(code);
}

}  // namespace tambri
