/*
 * Turns a keys script into the keys a headless run types, and turns a key back into notation for
 * the trace. Plain characters are decoded from UTF-8 and mapped into code page 437. Line breaks
 * become Enter, a tab becomes Tab, "{{" becomes a literal brace, and "{Name}" or "{Name N}"
 * becomes a named key, repeated N times. Every problem throws KeyNotationError with its byte
 * position. One table of names serves both directions, so a named key written to a trace reads
 * back as the same key.
 */
#include "hosts/headless/KeyNotation.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>

#include "pc/Cp437.h"
#include "platform/AsciiCase.h"

namespace tambri {

namespace {

struct NamedKey {
    std::string_view name;
    KeyText key;
};

// The names a script may use, each spelt here as the trace writes it.
const std::array<NamedKey, 24>& namedKeys() {
    // F2 to F9 are counted up from F1's scan code; F10 has its own constant. The array length 24
    // is the number of rows listed.
    static const std::array<NamedKey, 24> kEys = {{
        {"Enter", KeyText(1, KeyChar::Enter)},
        {"Esc", KeyText(1, KeyChar::Esc)},
        {"Backspace", KeyText(1, KeyChar::Backspace)},
        {"Tab", KeyText(1, KeyChar::Tab)},
        {"Up", extendedKey(ScanCode::Up)},
        {"Down", extendedKey(ScanCode::Down)},
        {"Left", extendedKey(ScanCode::Left)},
        {"Right", extendedKey(ScanCode::Right)},
        {"Home", extendedKey(ScanCode::Home)},
        {"End", extendedKey(ScanCode::End)},
        {"PgUp", extendedKey(ScanCode::PgUp)},
        {"PgDn", extendedKey(ScanCode::PgDn)},
        {"Ins", extendedKey(ScanCode::Ins)},
        {"Del", extendedKey(ScanCode::Del)},
        {"F1", extendedKey(ScanCode::F1)},
        {"F2", extendedKey(ScanCode::F1 + 1)},
        {"F3", extendedKey(ScanCode::F1 + 2)},
        {"F4", extendedKey(ScanCode::F1 + 3)},
        {"F5", extendedKey(ScanCode::F1 + 4)},
        {"F6", extendedKey(ScanCode::F1 + 5)},
        {"F7", extendedKey(ScanCode::F1 + 6)},
        {"F8", extendedKey(ScanCode::F1 + 7)},
        {"F9", extendedKey(ScanCode::F1 + 8)},
        {"F10", extendedKey(ScanCode::F10)},
    }};
    return kEys;
}

// The largest N in {Name N}; 0 is accepted and adds no keys.
constexpr int kMaxRepeat = 100000;
// A few bytes of repeats could otherwise ask for more keys than memory holds ("{Up 100000}"
// thirty times is 3 million keys): a script gives at most this many keys in all.
constexpr std::size_t kMaxKeys = 100000;

// Comparing against the room left, rather than adding to the size, cannot overflow. keys.size()
// never exceeds kMaxKeys, because every append is checked first.
void checkRoom(const std::vector<KeyText>& keys, std::size_t more, std::size_t position) {
    if (more > kMaxKeys - keys.size()) {
        throw KeyNotationError(position, "more than " + std::to_string(kMaxKeys) + " keys in the script");
    }
}

// Names match without regard to case, so {enter} and {ENTER} both give Enter; the first matching
// row wins.
std::optional<KeyText> keyNamed(std::string_view name) {
    for (const NamedKey& named : namedKeys()) {
        if (sameIgnoringCase(named.name, name)) return named.key;
    }
    return std::nullopt;
}

// Printable text for a name quoted in a message: a script with stray bytes in a brace must
// not put them on the user's terminal.
std::string quotedForMessage(std::string_view text) {
    // Printable ASCII is kept and every other byte is written as \xHH; a tab, for example, becomes
    // \x09.
    std::string quoted = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) {
            quoted += c;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            quoted += escaped;
        }
    }
    return quoted + "\"";
}

// `{Name}` or `{Name N}`; `inside` is the text between the braces, which open at `brace`.
void appendNamedKeys(std::string_view inside, std::size_t brace, std::vector<KeyText>& keys) {
    // The name runs up to the first space, or to the end when there is none. "{Up 3}" gives the
    // name "Up" and the count text "3".
    const std::size_t blank = inside.find(' ');
    const std::string_view name = inside.substr(0, blank);
    const std::optional<KeyText> key = keyNamed(name);
    if (!key) throw KeyNotationError(brace, "unknown key name " + quotedForMessage(name));

    int count = 1;
    if (blank != std::string_view::npos) {
        // All spaces after the name are skipped, so "{Up   3}" is three Ups. "{Up }" leaves no
        // digits and is refused.
        std::string_view digits = inside.substr(blank);
        while (!digits.empty() && digits.front() == ' ') digits.remove_prefix(1);
        const char* const first = digits.data();
        const char* const last = digits.data() + digits.size();
        const auto [end, error] = std::from_chars(first, last, count);
        // from_chars accepts a leading '-' for an int, so a minus sign is refused here. "3x" fails
        // on end != last, and "99999999999" fails on the out-of-range error.
        const bool isWholeNumber = !digits.empty() && digits.front() != '-' && error == std::errc() && end == last;
        if (!isWholeNumber || count > kMaxRepeat) {
            throw KeyNotationError(brace,
                                   "repeat count " + quotedForMessage(digits) + " is not a whole number from 0 to " +
                                       std::to_string(kMaxRepeat));
        }
    }
    checkRoom(keys, static_cast<std::size_t>(count), brace);
    keys.insert(keys.end(), static_cast<std::size_t>(count), *key);
}

std::string hexCodePoint(char32_t character) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(character));
    return text;
}

}  // namespace

std::vector<KeyText> parseKeyNotation(std::string_view script) {
    std::vector<KeyText> keys;
    std::size_t position = 0;
    while (position < script.size()) {
        const char c = script[position];
        // "{{" is tested before "{" so that it gives one literal brace rather than the start of a
        // name.
        const bool literalBrace = c == '{' && position + 1 < script.size() && script[position + 1] == '{';
        // Every branch except a named key adds exactly one key; appendNamedKeys checks room for
        // its own count.
        if (c != '{' || literalBrace) checkRoom(keys, 1, position);
        // A lone CR or a lone LF is also one Enter.
        if (c == '\r' || c == '\n') {
            keys.emplace_back(1, KeyChar::Enter);
            // CR LF, as a script saved on DOS or Windows ends its lines, is one Enter.
            position += (c == '\r' && position + 1 < script.size() && script[position + 1] == '\n') ? 2 : 1;
        } else if (c == '\t') {
            keys.emplace_back(1, KeyChar::Tab);
            ++position;
        } else if (literalBrace) {
            keys.emplace_back("{");
            position += 2;
        } else if (c == '{') {
            // The name ends at the first '}', so it cannot contain one. Errors point at the
            // opening brace.
            const std::size_t close = script.find('}', position + 1);
            if (close == std::string_view::npos) throw KeyNotationError(position, R"("{" without a closing "}")");
            appendNamedKeys(script.substr(position + 1, close - position - 1), position, keys);
            position = close + 1;
        } else {
            const std::size_t start = position;
            // decodeUtf8 moves position past the bytes it reads; start keeps the character's own
            // offset for the error.
            const std::optional<char32_t> character = decodeUtf8(script, position);
            if (!character) throw KeyNotationError(start, "not valid UTF-8");
            const std::optional<std::uint8_t> code = unicodeToCp437(*character);
            if (!code)
                throw KeyNotationError(start, "character " + hexCodePoint(*character) + " is not in code page 437");
            keys.emplace_back(1, static_cast<char>(*code));
        }
    }
    return keys;
}

std::string keyNotationOf(const KeyText& key) {
    // Named keys are tried first, so Enter and Tab are written as "{Enter}" and "{Tab}", not as a
    // line break or a tab.
    for (const NamedKey& named : namedKeys()) {
        if (named.key == key) return "{" + std::string(named.name) + "}";
    }
    // A lone "{" is written as "{{" so that it reads back as the same key.
    if (key == "{") return "{{";
    // Any other one-byte key is written as its code page 437 glyph in UTF-8.
    if (key.size() == 1) {
        std::string glyph;
        appendUtf8(glyph, cp437ToUnicode(static_cast<std::uint8_t>(key[0])));
        return glyph;
    }
    // No script can name these; they show in a trace all the same, bytes in hex.
    std::string unnamed = "{?";
    // Each byte becomes two hex digits, so the bytes 0x00 and 0x99 give "{?0099}".
    // parseKeyNotation refuses such a name, so these trace lines do not read back as keys.
    for (const char byte : key) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02X", static_cast<unsigned char>(byte));
        unnamed += hex;
    }
    return unnamed + "}";
}

}  // namespace tambri
