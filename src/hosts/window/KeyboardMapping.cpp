/*
 * Maps SDL key events to PC keys. Presses without text go by keycode or scancode, Alt with a
 * letter or digit becomes an Alt scan code by scancode, and typed UTF-8 text becomes code page 437
 * characters. Keycodes follow the keyboard layout and scancodes the key's place, so each key is
 * matched on whichever the PC's own keyboard followed.
 */
#include "hosts/window/KeyboardMapping.h"

#include <cctype>

#include "pc/AltKeys.h"
#include "pc/Cp437.h"

namespace tambri {

namespace {

std::optional<KeyText> extendedKeyAt(SDL_Scancode scancode) {
    switch (scancode) {
    case SDL_SCANCODE_UP:
        return extendedKey(ScanCode::Up);
    case SDL_SCANCODE_DOWN:
        return extendedKey(ScanCode::Down);
    case SDL_SCANCODE_LEFT:
        return extendedKey(ScanCode::Left);
    case SDL_SCANCODE_RIGHT:
        return extendedKey(ScanCode::Right);
    case SDL_SCANCODE_HOME:
        return extendedKey(ScanCode::Home);
    case SDL_SCANCODE_END:
        return extendedKey(ScanCode::End);
    case SDL_SCANCODE_PAGEUP:
        return extendedKey(ScanCode::PgUp);
    case SDL_SCANCODE_PAGEDOWN:
        return extendedKey(ScanCode::PgDn);
    case SDL_SCANCODE_INSERT:
        return extendedKey(ScanCode::Ins);
    case SDL_SCANCODE_DELETE:
        return extendedKey(ScanCode::Del);
    default:
        break;
    }
    // SDL numbers F1 to F10 consecutively, as the PC's scan codes do.
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F10) {
        // F3, for example, is two past F1 in SDL's numbering, so it gives ScanCode::F1 + 2.
        return extendedKey(ScanCode::F1 + (scancode - SDL_SCANCODE_F1));
    }
    return std::nullopt;
}

std::optional<KeyText> keypadKeyWithoutNumLock(SDL_Scancode scancode) {
    switch (scancode) {
    // Each digit gives the key that shares it on a PC keypad; 5 gives nothing.
    case SDL_SCANCODE_KP_8:
        return extendedKey(ScanCode::Up);
    case SDL_SCANCODE_KP_2:
        return extendedKey(ScanCode::Down);
    case SDL_SCANCODE_KP_4:
        return extendedKey(ScanCode::Left);
    case SDL_SCANCODE_KP_6:
        return extendedKey(ScanCode::Right);
    case SDL_SCANCODE_KP_7:
        return extendedKey(ScanCode::Home);
    case SDL_SCANCODE_KP_1:
        return extendedKey(ScanCode::End);
    case SDL_SCANCODE_KP_9:
        return extendedKey(ScanCode::PgUp);
    case SDL_SCANCODE_KP_3:
        return extendedKey(ScanCode::PgDn);
    case SDL_SCANCODE_KP_0:
        return extendedKey(ScanCode::Ins);
    case SDL_SCANCODE_KP_PERIOD:
        return extendedKey(ScanCode::Del);
    default:
        return std::nullopt;
    }
}

// The character a key of the main block types on a US keyboard, if it is a letter or a digit.
std::optional<char> letterOrDigitAt(SDL_Scancode scancode) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        return static_cast<char>('a' + (scancode - SDL_SCANCODE_A));
    }
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
        return static_cast<char>('1' + (scancode - SDL_SCANCODE_1));
    }
    // 0 comes after 9 in SDL's numbering, so it falls outside the range that starts at 1.
    if (scancode == SDL_SCANCODE_0) return '0';
    return std::nullopt;
}

}  // namespace

std::optional<KeyText> altKeyOf(const SDL_Keysym& key) {
    // Ctrl or GUI held with Alt yields nothing, so AltGr reported as Ctrl+Alt types its text
    // instead.
    if ((key.mod & KMOD_ALT) == 0 || (key.mod & (KMOD_CTRL | KMOD_GUI)) != 0) return std::nullopt;
    const std::optional<char> character = letterOrDigitAt(key.scancode);
    if (!character) return std::nullopt;
    // Alt+D: scancode D gives 'd', and altScanCode gives its scan code, 32; every letter and digit
    // is relied on to have one.
    return extendedKey(*altScanCode(*character));
}

bool isTextOfAltKey(const SDL_Keysym& key, std::string_view utf8) {
    // Only a single byte with an ASCII keycode can match; keys whose keycode lies above 0x7F never
    // do.
    if (utf8.size() != 1 || key.sym < 0 || key.sym > 0x7F) return false;
    const auto typed = static_cast<unsigned char>(utf8[0]);
    const auto own = static_cast<unsigned char>(key.sym);
    // Shift+Alt+D types "D", which lowers to 'd' and matches; AltGr+Q's "@" differs from 'q' and
    // is typed.
    return typed == own || (std::isalpha(own) != 0 && std::tolower(typed) == own);
}

std::optional<WindowCommand> windowCommandOf(const SDL_Keysym& key) {
    const bool enter = key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER;
    if (enter && (key.mod & KMOD_ALT) != 0) return WindowCommand::ToggleFullscreen;
    if (key.scancode == SDL_SCANCODE_F5 && (key.mod & KMOD_CTRL) != 0) return WindowCommand::Screenshot;
    return std::nullopt;
}

std::optional<KeyText> keyOfKeyPress(const SDL_Keysym& key) {
    switch (key.sym) {
    case SDLK_RETURN:
    // Matched by keycode, so these follow the layout; the keys below go by scancode.
    case SDLK_KP_ENTER:
        return KeyText(1, KeyChar::Enter);
    case SDLK_BACKSPACE:
        return KeyText(1, KeyChar::Backspace);
    case SDLK_ESCAPE:
        return KeyText(1, KeyChar::Esc);
    case SDLK_TAB:
        return KeyText(1, KeyChar::Tab);
    default:
        break;
    }
    if (std::optional<KeyText> extended = extendedKeyAt(key.scancode)) return extended;
    if ((key.mod & KMOD_NUM) == 0) return keypadKeyWithoutNumLock(key.scancode);
    // With NumLock on, keypad digits bring text of their own, which keysOfText turns into keys.
    return std::nullopt;
}

std::vector<KeyText> keysOfText(std::string_view utf8) {
    std::vector<KeyText> keys;
    std::size_t position = 0;
    while (position < utf8.size()) {
        const std::optional<char32_t> character = decodeUtf8(utf8, position);
        if (!character) {
            // A byte that begins no valid character is skipped alone, so one bad byte loses none
            // of the text after it; decodeUtf8 is relied on to move position past each character
            // it reads.
            ++position;
            continue;
        }
        if (const std::optional<std::uint8_t> code = unicodeToCp437(*character)) {
            keys.emplace_back(1, static_cast<char>(*code));
        }
    }
    return keys;
}

}  // namespace tambri
