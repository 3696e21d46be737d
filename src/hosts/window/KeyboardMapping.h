#pragma once

#include <SDL_keyboard.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/KeyText.h"

namespace tambri {

// Keys that belong to the window, never to the program.
enum class WindowCommand { ToggleFullscreen, Screenshot };

// Alt+Enter toggles fullscreen and Ctrl+F5 takes a screenshot, as PC emulators have it.
std::optional<WindowCommand> windowCommandOf(const SDL_Keysym& key);

// The PC key for a key press that brings no text of its own, if the PC has one. Enter,
// Backspace, Esc and Tab follow the keyboard layout, as typed text does; the extended keys
// (cursor keys, Home, End, PgUp, PgDn, Ins, Del, F1 to F10) are taken by where they sit, as the
// PC's scan codes are. Keypad keys count as cursor keys only with NumLock off; with it on their
// digits arrive as text.
std::optional<KeyText> keyOfKeyPress(const SDL_Keysym& key);

// The PC keys for text typed through the keyboard layout: one key a character, characters
// outside code page 437 dropped.
std::vector<KeyText> keysOfText(std::string_view utf8);

}  // namespace tambri
