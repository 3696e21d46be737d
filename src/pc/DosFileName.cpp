/*
 * Turns typed names into DOS names of a base of up to 8 characters and an extension of up to 3,
 * explains why one is refused, strips what DOS refuses, decides which host entries DOS could have
 * made, and lays names out for listings and pattern search. allowedInName is the one character
 * test shared by dosFileName and withoutWhatDosRefuses. fixedFields turns a name or a pattern into
 * the same eleven blank-padded positions, so listingForm and matchesDosPattern compare and print
 * one layout.
 */
#include "pc/DosFileName.h"

#include <array>

#include "platform/AsciiCase.h"

namespace tambri {

namespace {

constexpr std::size_t kBaseLength = 8;
constexpr std::size_t kExtensionLength = 3;
constexpr std::string_view kPathCharacters = "/\\:";

bool allowedInName(char character) {
    // Bytes from 128 up fail the `code < 127` test, so any non-ASCII byte is refused like a
    // forbidden character.
    const auto code = static_cast<unsigned char>(character);
    return code > ' ' && code < 127 && kDosRefusedCharacters.find(character) == std::string_view::npos &&
           kPathCharacters.find(character) == std::string_view::npos;
}

std::string upperCut(std::string_view text, std::size_t length) {
    std::string cut;
    // Text shorter than `length` is kept whole, so "ab" cut to 3 gives "AB" with no padding.
    for (std::size_t at = 0; at < text.size() && at < length; ++at) cut += asciiUpper(text[at]);
    return cut;
}

// The 11 positions of a name or pattern as DOS compares them: base then extension, each
// padded with blanks; with `wildcards`, "*" turns the rest of its half into "?".
std::array<char, kBaseLength + kExtensionLength> fixedFields(std::string_view name, bool wildcards) {
    std::array<char, kBaseLength + kExtensionLength> fields{};
    fields.fill(' ');
    const std::size_t dot = name.find('.');
    const std::string_view base = name.substr(0, dot);
    const std::string_view extension = dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1);
    const auto fill = [&](std::string_view half, std::size_t first, std::size_t length) {
        for (std::size_t at = 0; at < length && at < half.size(); ++at) {
            if (wildcards && half[at] == '*') {
                for (std::size_t rest = at; rest < length; ++rest) fields[first + rest] = '?';
                return;
            }
            fields[first + at] = asciiUpper(half[at]);
        }
    };
    fill(base, 0, kBaseLength);
    fill(extension, kBaseLength, kExtensionLength);
    return fields;
}

}  // namespace

std::optional<std::string> dosFileName(std::string_view name) {
    const std::size_t dot = name.find('.');
    const std::string_view base = name.substr(0, dot);
    const std::string_view extension = dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1);
    // A leading "." leaves the base empty, and a trailing one leaves the extension empty, so
    // "HOUSE." passes and comes back as "HOUSE" with no dot.
    if (base.empty() || extension.find('.') != std::string_view::npos) return std::nullopt;
    for (const char character : base) {
        if (!allowedInName(character)) return std::nullopt;
    }
    for (const char character : extension) {
        if (!allowedInName(character)) return std::nullopt;
    }
    // Characters are checked before cutting, so a refused character beyond position 8 still
    // refuses the name. For example, "house.image" gives "HOUSE.IMA".
    std::string dosName = upperCut(base, kBaseLength);
    if (!extension.empty()) dosName += "." + upperCut(extension, kExtensionLength);
    return dosName;
}

std::string whyDosRefuses(std::string_view name) {
    // The tests run in a fixed order and the first that hits is reported, so "a b/c" is reported
    // as a path, not a blank.
    if (name.empty()) return "it is empty";
    if (name.find_first_of("/\\") != std::string_view::npos) return "it holds a path";
    if (name.find(':') != std::string_view::npos) return "it names a drive";
    if (name.find(' ') != std::string_view::npos) return "it holds a blank";
    const std::size_t dot = name.find('.');
    if (dot == 0) return "it has no name before the \".\"";
    if (dot != std::string_view::npos && name.find('.', dot + 1) != std::string_view::npos)
        return "it holds a second \".\"";
    for (std::size_t at = 0; at < name.size(); ++at) {
        const auto code = static_cast<unsigned char>(name[at]);
        if (code < ' ' || code == 127) return "it holds a control character";
        // Continuation bytes of the form 10xxxxxx are taken along, so a multi-byte character is
        // quoted whole and not as a broken first byte.
        if (code >= 128) {
            // The whole UTF-8 sequence, to show the character itself.
            std::size_t end = at + 1;
            while (end < name.size() && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) ++end;
            return "it holds \"" + std::string(name.substr(at, end - at)) + "\", which DOS names cannot";
        }
        if (kDosRefusedCharacters.find(name[at]) != std::string_view::npos)
            return "it holds \"" + std::string(1, name[at]) + "\"";
    }
    return "DOS refuses it";
}

std::string withoutWhatDosRefuses(std::string_view name) {
    const std::size_t lastDot = name.rfind('.');
    std::string kept;
    for (std::size_t at = 0; at < name.size(); ++at) {
        // Every "." but the last is dropped, along with any character allowedInName refuses. For
        // example, "my file.v2.txt" gives "myfilev2.txt".
        if (name[at] == '.' ? at == lastDot : allowedInName(name[at])) kept += name[at];
    }
    return kept;
}

bool isDosVisible(std::string_view entry) {
    const std::optional<std::string> dosName = dosFileName(entry);
    // Any cut makes the capitalised entry differ from its DOS name: "house.image" becomes
    // "HOUSE.IMA" against "HOUSE.IMAGE", and "house." becomes "HOUSE" against "HOUSE.".
    return dosName && *dosName == upperCut(entry, entry.size());
}

std::string listingForm(std::string_view dosName) {
    const auto fields = fixedFields(dosName, false);
    return std::string(fields.begin(), fields.begin() + kBaseLength) + "." +
           std::string(fields.begin() + kBaseLength, fields.end());
}

bool matchesDosPattern(std::string_view dosName, std::string_view pattern) {
    // Both sides pass through fixedFields, which puts them in capitals, so case never matters.
    // "HOUSE.IMG" against "H?USE" fails because the pattern's blank extension must equal "IMG".
    const auto name = fixedFields(dosName, false);
    const auto wanted = fixedFields(pattern, true);
    for (std::size_t at = 0; at < name.size(); ++at) {
        if (wanted[at] != '?' && wanted[at] != name[at]) return false;
    }
    return true;
}

}  // namespace tambri
