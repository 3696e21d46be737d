#pragma once

#include <cstddef>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "platform/KeyText.h"

namespace tambri {

// A key script that cannot be read; `position` is the byte offset of the fault.
class KeyNotationError : public std::runtime_error {
public:
    KeyNotationError(std::size_t position, const std::string& message)
        : std::runtime_error(message), position_(position) {}
    std::size_t position() const { return position_; }

private:
    std::size_t position_;
};

// Parses key notation: each character stands for itself (UTF-8, mapped to code page 437),
// a line break is Enter (CR LF counts once), {Name} is a named key and {Name N} that key N
// times, {{ is a literal {.
std::vector<KeyText> parseKeyNotation(std::string_view script);

// The notation of one key, as the trace writes it: "a", "{Enter}", "{F1}", "{{".
std::string keyNotationOf(const KeyText& key);

}  // namespace tambri
