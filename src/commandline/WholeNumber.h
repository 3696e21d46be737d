#pragma once

#include <optional>
#include <string_view>

namespace tambri {

// The whole number a command-line value stands for: decimal digits with an optional minus
// sign, nothing before or after them, within int; nullopt for anything else ("", "3x", "+3",
// " 3").
[[nodiscard]] std::optional<int> wholeNumber(std::string_view text);

}  // namespace tambri
