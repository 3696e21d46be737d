#include "hosts/window/KeyboardMapping.h"

#include <SDL_keyboard.h>

#include "platform/Cp437.h"

namespace tambri {

namespace {

std::optional<KeyText> keypadKeyWithoutNumLock(SDL_Keycode keycode) {
    switch (keycode) {
    case SDLK_KP_8: return extendedKey(ScanCode::Up);
    case SDLK_KP_2: return extendedKey(ScanCode::Down);
    case SDLK_KP_4: return extendedKey(ScanCode::Left);
    case SDLK_KP_6: return extendedKey(ScanCode::Right);
    case SDLK_KP_7: return extendedKey(ScanCode::Home);
    case SDLK_KP_1: return extendedKey(ScanCode::End);
    case SDLK_KP_9: return extendedKey(ScanCode::PgUp);
    case SDLK_KP_3: return extendedKey(ScanCode::PgDn);
    case SDLK_KP_0: return extendedKey(ScanCode::Ins);
    case SDLK_KP_PERIOD: return extendedKey(ScanCode::Del);
    default: return std::nullopt;
    }
}

}  // namespace

std::optional<KeyText> keyOfKeyPress(SDL_Keycode keycode, std::uint16_t modifiers) {
    switch (keycode) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyText(1, KeyChar::Enter);
    case SDLK_BACKSPACE: return KeyText(1, KeyChar::Backspace);
    case SDLK_ESCAPE: return KeyText(1, KeyChar::Esc);
    case SDLK_TAB: return KeyText(1, KeyChar::Tab);
    case SDLK_UP: return extendedKey(ScanCode::Up);
    case SDLK_DOWN: return extendedKey(ScanCode::Down);
    case SDLK_LEFT: return extendedKey(ScanCode::Left);
    case SDLK_RIGHT: return extendedKey(ScanCode::Right);
    case SDLK_HOME: return extendedKey(ScanCode::Home);
    case SDLK_END: return extendedKey(ScanCode::End);
    case SDLK_PAGEUP: return extendedKey(ScanCode::PgUp);
    case SDLK_PAGEDOWN: return extendedKey(ScanCode::PgDn);
    case SDLK_INSERT: return extendedKey(ScanCode::Ins);
    case SDLK_DELETE: return extendedKey(ScanCode::Del);
    default: break;
    }
    // SDL numbers F1 to F10 consecutively, as the PC's scan codes do.
    if (keycode >= SDLK_F1 && keycode <= SDLK_F10) return extendedKey(ScanCode::F1 + (keycode - SDLK_F1));
    if ((modifiers & KMOD_NUM) == 0) return keypadKeyWithoutNumLock(keycode);
    return std::nullopt;
}

std::vector<KeyText> keysOfText(std::string_view utf8) {
    std::vector<KeyText> keys;
    std::size_t position = 0;
    while (position < utf8.size()) {
        const std::optional<char32_t> character = decodeUtf8(utf8, position);
        if (!character) {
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
