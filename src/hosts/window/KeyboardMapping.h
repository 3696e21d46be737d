#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include <SDL_keycode.h>

#include "platform/KeyText.h"

namespace tambri {

// The PC key for a key press that brings no text of its own (Enter, Esc, the cursor keys, the
// function keys ...), if the PC has one. Keypad keys count as cursor keys only with NumLock
// off; with it on their digits arrive as text.
std::optional<KeyText> keyOfKeyPress(SDL_Keycode keycode, std::uint16_t modifiers);

// The PC keys for text typed through the keyboard layout: one key a character, characters
// outside code page 437 dropped.
std::vector<KeyText> keysOfText(std::string_view utf8);

}  // namespace tambri
