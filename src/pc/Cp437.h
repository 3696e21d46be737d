#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tambri {

// Code page 437, the PC's character set, and its Unicode equivalents.

char32_t cp437ToUnicode(std::uint8_t code);

// The code that shows `character`, if the PC has one.
std::optional<std::uint8_t> unicodeToCp437(char32_t character);

std::string cp437ToUtf8(std::string_view cp437);

void appendUtf8(std::string& out, char32_t character);

// Decodes one character at `position` and moves past it; nullopt on malformed input
// (position is then left where it was).
std::optional<char32_t> decodeUtf8(std::string_view text, std::size_t& position);

}  // namespace tambri
