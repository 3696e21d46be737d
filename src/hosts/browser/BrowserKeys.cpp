#include "hosts/browser/BrowserKeys.h"

#include <array>
#include <optional>

#include "pc/AltKeys.h"
#include "pc/Cp437.h"

namespace tambri {

namespace {

struct NamedKey {
    std::string_view name;
    int scanCode;
};

constexpr std::array<NamedKey, 20> kExtendedKeys = {{
    {"ArrowUp", ScanCode::Up},       {"ArrowDown", ScanCode::Down}, {"ArrowLeft", ScanCode::Left},
    {"ArrowRight", ScanCode::Right}, {"Home", ScanCode::Home},      {"End", ScanCode::End},
    {"PageUp", ScanCode::PgUp},      {"PageDown", ScanCode::PgDn},  {"Insert", ScanCode::Ins},
    {"Delete", ScanCode::Del},       {"F1", ScanCode::F1},          {"F2", ScanCode::F2},
    {"F3", ScanCode::F1 + 2},        {"F4", ScanCode::F1 + 3},      {"F5", ScanCode::F1 + 4},
    {"F6", ScanCode::F1 + 5},        {"F7", ScanCode::F1 + 6},      {"F8", ScanCode::F1 + 7},
    {"F9", ScanCode::F1 + 8},        {"F10", ScanCode::F10},
}};

std::optional<char> controlKeyNamed(std::string_view name) {
    if (name == "Enter") return KeyChar::Enter;
    if (name == "Backspace") return KeyChar::Backspace;
    if (name == "Escape") return KeyChar::Esc;
    if (name == "Tab") return KeyChar::Tab;
    return std::nullopt;
}

// The one character `key` stands for, if it is a single character.
std::optional<char32_t> singleCharacter(std::string_view key) {
    std::size_t position = 0;
    const std::optional<char32_t> character = decodeUtf8(key, position);
    if (!character || position != key.size()) return std::nullopt;
    return character;
}

}  // namespace

PageKey pageKeyOf(const BrowserKeyPress& press) {
    using Action = PageKey::Action;
    if (press.ctrl && !press.alt && press.key == "F5") return {Action::Screenshot, {}};
    if (press.alt && !press.ctrl && press.key == "Enter") return {Action::ToggleFullscreen, {}};
    // Ctrl with Alt is how some systems report AltGr, which types characters.
    const bool browserShortcut = press.meta || (press.ctrl && !press.alt);
    if (browserShortcut) return {Action::Browser, {}};
    // The one way out of the screen from the keyboard, as Tab itself is the PC's.
    if (press.shift && press.key == "Tab") return {Action::Browser, {}};

    if (const std::optional<char> control = controlKeyNamed(press.key)) return {Action::Pc, KeyText(1, *control)};
    for (const NamedKey& named : kExtendedKeys) {
        if (named.name == press.key) return {Action::Pc, extendedKey(named.scanCode)};
    }
    if (const std::optional<char32_t> character = singleCharacter(press.key)) {
        // Alt with a letter or a digit is an extended key with no character on the PC. (The
        // Mac's Option key makes other characters of them, which are typed.)
        if (press.alt && !press.ctrl && *character < 0x80) {
            if (const std::optional<int> altCode = altScanCode(static_cast<char>(*character))) {
                return {Action::Pc, extendedKey(*altCode)};
            }
        }
        if (const std::optional<std::uint8_t> code = unicodeToCp437(*character); code && *code >= 0x20) {
            return {Action::Pc, KeyText(1, static_cast<char>(*code))};
        }
        return {Action::Swallow, {}};
    }
    return {Action::Browser, {}};
}

}  // namespace tambri
