/*
 * Checks that parseKeyNotation turns a script into the keys the program gets, and that it refuses
 * bad scripts with the byte position and wording of the fault. It also checks that keyNotationOf
 * writes keys back in that notation, and that every one-byte key survives a round trip through
 * both. Keys are compared as KeyText values: one byte for a character, or a zero byte followed by
 * a scan code for an extended key.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosts/headless/KeyNotation.h"

namespace tambri {
namespace {

// An extended key: two bytes, a zero byte and then the scan code, as the cursor and function keys
// below expect.
KeyText ext(int scanCode) { return KeyText{'\0', static_cast<char>(scanCode)}; }
// A one-byte key. Codes above 127 wrap through char, so ch(0x82) is a single byte and not a
// two-byte UTF-8 sequence.
KeyText ch(int code) { return KeyText(1, static_cast<char>(code)); }

// Line breaks are counted in pairs: CR LF gives one Enter, but LF CR, a lone CR or a lone LF each
// give one Enter of their own. Names inside braces match in any case, and a repeat count of 0
// gives no key at all.
TEST(KeyNotation, ParsesScripts) {
    struct Case {
        const char* name;
        std::string script;
        std::vector<KeyText> keys;
    };
    const std::vector<Case> cases = {
        {"empty", "", {}},
        {"plain text", "4ab", {"4", "a", "b"}},
        {"blank and lone closing brace", " }", {" ", "}"}},
        {"accented letter in UTF-8", "\xC3\xA9", {ch(0x82)}},
        {"box and picture characters", "\xE2\x96\x91\xE2\x98\xBA", {ch(176), ch(1)}},
        {"line feed", "4\n", {"4", ch(13)}},
        {"CR LF counts once", "a\r\nb", {"a", ch(13), "b"}},
        {"lone CR, then CR LF", "\r\r\n", {ch(13), ch(13)}},
        {"LF CR is two line breaks", "\n\r", {ch(13), ch(13)}},
        {"tab character", "\t", {ch(9)}},
        {"control keys in any case", "{enter}{ESC}{BackSpace}{tAB}", {ch(13), ch(27), ch(8), ch(9)}},
        {"cursor keys",
         "{Up}{Down}{Left}{Right}{Home}{End}{PgUp}{PgDn}{Ins}{Del}",
         {ext(72), ext(80), ext(75), ext(77), ext(71), ext(79), ext(73), ext(81), ext(82), ext(83)}},
        {"function keys", "{F1}{f2}{F9}{F10}", {ext(59), ext(60), ext(67), ext(68)}},
        {"repeat", "{Down 3}x", {ext(80), ext(80), ext(80), "x"}},
        {"repeat zero times", "{Enter 0}", {}},
        {"doubled brace is a brace", "{{Enter}", {"{", "E", "n", "t", "e", "r", "}"}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(parseKeyNotation(row.script), row.keys);
    }
}

// 100000 is the highest count the parser accepts; 100001 is refused in the next test.
TEST(KeyNotation, LargestRepeat) {
    const std::vector<KeyText> keys = parseKeyNotation("{Enter 100000}");
    ASSERT_EQ(keys.size(), 100000U);
    EXPECT_EQ(keys.back(), ch(13));
}

// The position is the byte offset where the fault begins: the opening brace for a bad name or
// repeat, or the first byte of a bad UTF-8 sequence. In "position counts bytes", the two-byte
// character before the brace makes that offset 2, not 1.
TEST(KeyNotation, RefusesFaultsAtTheirBytePosition) {
    struct Case {
        const char* name;
        std::string script;
        std::size_t position;
        std::string inMessage;
    };
    const std::vector<Case> cases = {
        {"unknown name", "ab{Foo}", 2, "\"Foo\""},
        {"empty name", "{}", 0, "unknown key name"},
        {"position counts bytes", "\xC3\xA9{Bad}", 2, "\"Bad\""},
        {"unclosed brace", "abc{Enter", 3, "}"},
        {"malformed UTF-8", "a\xFF", 1, "UTF-8"},
        {"truncated UTF-8", "ab\xC3", 2, "UTF-8"},
        {"character outside code page 437", "xy\xE2\x82\xAC", 2, "U+20AC"},
        {"repeat above the limit", "a{Enter 100001}", 1, "100001"},
        {"negative repeat", "{Enter -1}", 0, "-1"},
        {"repeat not a number", "{Up x}", 0, "\"x\""},
        {"blank without a repeat", "{Up }", 0, "repeat"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // A script that parses cleanly is itself a failure, and any exception other than
        // KeyNotationError escapes the loop and fails the test.
        try {
            parseKeyNotation(row.script);
            ADD_FAILURE() << "accepted";
        } catch (const KeyNotationError& error) {
            EXPECT_EQ(error.position(), row.position);
            EXPECT_NE(std::string(error.what()).find(row.inMessage), std::string::npos) << error.what();
        }
    }
}

TEST(KeyNotation, WritesKeysAsTheTraceShowsThem) {
    struct Case {
        KeyText key;
        std::string notation;
    };
    const std::vector<Case> cases = {
        {"a", "a"},
        {ch(13), "{Enter}"},
        {ch(27), "{Esc}"},
        {ch(8), "{Backspace}"},
        {ext(59), "{F1}"},
        {ext(68), "{F10}"},
        {ext(81), "{PgDn}"},
        {"{", "{{"},
        {"}", "}"},
        {ch(0x82), "\xC3\xA9"},
    };
    // A lone "}" is written as it is, but "{" is doubled so that the result does not start a name.
    // Bytes above 127 are written back as UTF-8.
    for (const Case& row : cases) {
        SCOPED_TRACE(row.notation);
        EXPECT_EQ(keyNotationOf(row.key), row.notation);
    }
}

// A trace must be readable back as the keys that made it.
TEST(KeyNotation, EveryCharacterKeyReadsBackAsItself) {
    // Code 0 is left out, since it only ever begins an extended key. Each other byte must come
    // back as exactly one key, whether it is written as a name like {Enter} or as UTF-8.
    for (int code = 1; code < 256; ++code) {
        SCOPED_TRACE(code);
        EXPECT_EQ(parseKeyNotation(keyNotationOf(ch(code))), std::vector<KeyText>{ch(code)});
    }
}

}  // namespace
}  // namespace tambri
