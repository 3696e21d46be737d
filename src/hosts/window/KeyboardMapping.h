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

// The PC key for Alt held with a letter or a digit of the main block: an extended key with no
// character (Alt+D is scan code 32, Alt+1 is 120), which a program that has no use for it
// ignores, and never the letter itself. Taken by where the key sits, as the PC's scan codes
// are. Alt with Ctrl is not counted: some systems report AltGr so.
std::optional<KeyText> altKeyOf(const SDL_Keysym& key);

// Whether `utf8`, the text that came with an Alt key press, is only the key's own character
// (a letter in either case, a digit), which the PC's Alt key takes the place of; text that
// AltGr makes of the key, such as "@" from AltGr+Q on a German keyboard, is typed as usual.
bool isTextOfAltKey(const SDL_Keysym& key, std::string_view utf8);

// The PC keys for text typed through the keyboard layout: one key a character, characters
// outside code page 437 dropped.
std::vector<KeyText> keysOfText(std::string_view utf8);

}  // namespace tambri
