/*
 * Drives EmulatedPc's keyboard input with a FakeHost that hands out scripted keys, reports the
 * display just before each key is read, and records speaker calls. askText, askNumber and readLine
 * are checked for the answer returned, the characters left on screen rows, and where the cursor
 * ends. Cases cover line-editing keys, insert mode and its cursor shape, wrapping at the last
 * column of 80- and 40-column screens, the 255-character limit, scrolling, and refused numbers
 * being asked again. Running out of keys before Enter ends the session with SessionEnd.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "pc/EmulatedPc.h"
#include "platform/ProgramFlow.h"
#include "support/FakeHost.h"
#include "support/TempDirectory.h"

namespace tambri {
namespace {

using tambri::testing::FakeHost;
using tambri::testing::TempDirectory;

// Keys written as text: "<" Left, ">" Right, "[" Home, "]" End, "^" Ins, "~" Del, "!" F1,
// "{Up}" Up; any other character stands for itself.
std::vector<KeyText> keysOf(std::string_view text) {
    std::vector<KeyText> keys;
    for (std::size_t at = 0; at < text.size(); ++at) {
        switch (text[at]) {
        case '<':
            keys.push_back(extendedKey(ScanCode::Left));
            break;
        case '>':
            keys.push_back(extendedKey(ScanCode::Right));
            break;
        case '[':
            keys.push_back(extendedKey(ScanCode::Home));
            break;
        case ']':
            keys.push_back(extendedKey(ScanCode::End));
            break;
        case '^':
            keys.push_back(extendedKey(ScanCode::Ins));
            break;
        case '~':
            keys.push_back(extendedKey(ScanCode::Del));
            break;
        case '!':
            keys.push_back(extendedKey(ScanCode::F1));
            break;
        case '{':
            keys.push_back(extendedKey(ScanCode::Up));
            // Jumps to the closing brace so the key's name is not typed as characters; the loop's
            // increment then steps past the brace.
            at = text.find('}', at);
            break;
        default:
            // Any other character becomes a one-character key text.
            keys.emplace_back(1, text[at]);
        }
    }
    return keys;
}

// Keys are typed as text: "\b" is Backspace, "\x1b" Esc, "\t" Tab and "\n" Enter.
class QuestionEntry : public ::testing::Test {
protected:
    // The row as the display's text layer holds it, full width with its trailing blanks.
    std::string row(int number) const { return pc_.display().text.rowCharacters(number); }
    std::pair<int, int> cursor() const { return {pc_.cursorRow(), pc_.cursorColumn()}; }
    static std::string blanks(std::size_t count) { return std::string(count, ' '); }

    FakeHost host_;
    TempDirectory directory_;  // the PC's files, of which these tests use none
    // Declared after host_ and directory_ so both exist when pc_ is constructed from them.
    EmulatedPc pc_{host_, directory_.path()};
};

TEST_F(QuestionEntry, TextAnswerEchoesAfterThePromptAndItsQuestionMark) {
    host_.type("Hello\n");
    EXPECT_EQ(pc_.askText("NAME"), "Hello");
    // Prompt, "? " and the answer take 11 columns, and the row is padded with blanks to 80.
    EXPECT_EQ(row(1), "NAME? Hello" + blanks(69));
    EXPECT_EQ(cursor(), std::make_pair(2, 1));
}

// The PC's line editing: keys are text, and {Left} and the like the PC's extended keys.
TEST_F(QuestionEntry, EditingKeys) {
    struct Case {
        const char* name;
        std::string keys;  // as keysOf() reads them
        std::string answer;
        std::string shown;  // row 1 after Enter, without its trailing blanks
    };
    // Ins switches between typing over and inserting, and every cursor movement (Left, Right,
    // Home, End, Up) drops back to typing over, which is why "abc<<^>X" replaces c. Blanks around
    // the answer are stripped from it but stay on screen, and the shown text is compared without
    // its trailing blanks.
    const Case cases[] = {
        {"Backspace takes the last character", "abx\bc", "abc", "? abc"},
        {"Backspace on an empty answer does nothing", "\b\bok", "ok", "? ok"},
        {"Esc erases the whole answer",
         "abc\x1b"
         "de",
         "de",
         "? de"},
        {"Esc then Enter gives an empty answer", "abc\x1b", "", "?"},
        {"Tab, F1 and Up are ignored", "a\t!{Up}b", "ab", "? ab"},
        {"Left then a character types over the line", "abc<<X", "aXc", "? aXc"},
        {"Ins puts characters in between", "abc<<^XY", "aXYbc", "? aXYbc"},
        {"Ins again types over once more", "abc[^^Z", "Zbc", "? Zbc"},
        {"Home and End", "bc[^a]d", "abcd", "? abcd"},
        {"Left ends Ins", "hello^<<X", "helXo", "? helXo"},
        {"Right ends Ins", "abc<<^>X", "abX", "? abX"},
        {"Home ends Ins", "ab^[X", "Xb", "? Xb"},
        {"End ends Ins", "abc[^]<X", "abX", "? abX"},
        {"Up ends Ins", "ab<^{Up}X", "aX", "? aX"},
        {"Left at the start ends Ins too", "ab[^<X", "Xb", "? Xb"},
        {"Backspace at the start takes the character under the cursor", "de<<\b", "e", "? e"},
        {"Del takes the character under the cursor", "abcd<<~", "abd", "? abd"},
        {"Del at the end does nothing", "ab~", "ab", "? ab"},
        {"Backspace inside the line", "abcd<\b", "abd", "? abd"},
        {"Right stops at the end", "ab<>>c", "abc", "? abc"},
        {"Left stops at the start", "ab<<<X", "Xb", "? Xb"},
        {"Enter anywhere takes the whole line", "abc[", "abc", "? abc"},
        {"blanks around the answer go", "  two words  ", "two words", "?   two words"},
        {"blanks alone give nothing", "    ", "", "?"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Clearing puts each case's prompt back on row 1.
        pc_.clearScreen();
        std::vector<KeyText> keys = keysOf(test.keys);
        // keysOf has no spelling for Enter, so it is added as a key character.
        keys.emplace_back(1, KeyChar::Enter);
        host_.addKeys(keys);
        EXPECT_EQ(pc_.askText(""), test.answer);
        EXPECT_EQ(row(1), test.shown + blanks(80 - test.shown.size()));
        EXPECT_EQ(cursor(), std::make_pair(2, 1)) << "Enter leaves the cursor on the next row";
    }
}

// Ins shows the lower half of the cell as the cursor, until the line ends.
TEST_F(QuestionEntry, InsertModeShowsAHalfBlockCursor) {
    std::vector<CursorShape> shapes;
    // beforeKey runs each time the PC waits for a key, recording one shape per key: before 'a',
    // before the first Ins, before 'b', before the second Ins and before Enter.
    host_.beforeKey = [&](const DisplayState& display) { shapes.push_back(display.cursorShape); };
    // "\r" is the key text for Enter.
    host_.addKeys({KeyText("a"), extendedKey(ScanCode::Ins), KeyText("b"), extendedKey(ScanCode::Ins), KeyText("\r")});
    EXPECT_EQ(pc_.askText(""), "ab");
    EXPECT_EQ(shapes,
              (std::vector<CursorShape>{CursorShape::Underline,
                                        CursorShape::Underline,
                                        CursorShape::HalfBlock,
                                        CursorShape::HalfBlock,
                                        CursorShape::Underline}));
    // Once the line ends the shape is back to underline.
    EXPECT_EQ(pc_.display().cursorShape, CursorShape::Underline);
}

// A character typed into a row's last column leaves the cursor there; the line moves on to the
// next row only with a further character, and Enter after a full row leaves no empty row.
TEST_F(QuestionEntry, TheCursorWaitsInTheLastColumnUntilTheNextCharacter) {
    std::vector<std::pair<int, int>> cursorAtKeys;
    host_.beforeKey = [&](const DisplayState& display) {
        cursorAtKeys.emplace_back(display.cursorRow, display.cursorColumn);
    };
    const std::string prompt(76, 'p');  // with "? " the answer starts in column 79
    host_.type("ab\n");
    EXPECT_EQ(pc_.askText(prompt), "ab");
    // Before 'a' the cursor sits in column 79, before 'b' in 80, and before Enter still in 80,
    // since no further character moved the line on.
    EXPECT_EQ(cursorAtKeys, (std::vector<std::pair<int, int>>{{1, 79}, {1, 80}, {1, 80}}));
    EXPECT_EQ(cursor(), std::make_pair(2, 1)) << "no empty row after the full row";

    cursorAtKeys.clear();
    host_.type("abc\n");
    EXPECT_EQ(pc_.askText(prompt), "abc");
    // The second question starts on row 2; its third character pushes the line onto row 3, leaving
    // the cursor in column 2 before Enter.
    EXPECT_EQ(cursorAtKeys, (std::vector<std::pair<int, int>>{{2, 79}, {2, 80}, {2, 80}, {3, 2}}));
    EXPECT_EQ(row(3), "c" + blanks(79));
    EXPECT_EQ(cursor(), std::make_pair(4, 1));
}

// With the cursor waiting in a row's last column after the character typed there, Ins and a
// character put it in that column, before the character there, which moves on to the next row;
// Del takes the character in that column. The same in every kind of entry and both widths.
TEST_F(QuestionEntry, InsAndDelActOnTheCharacterInARowsLastColumn) {
    enum class Entry { Text, Number, Line };
    struct Case {
        const char* name;
        bool graphics;  // the 40-column screen
        Entry entry;
        std::string keys;  // typed from the row's last column but one
        std::string answer;
        std::string lastTwoColumns;  // of row 1 after Enter
        std::string nextRow;         // what row 2 starts with
    };
    // The prompt of columns - 4 characters plus "? ", or the written line of columns - 2, puts the
    // first key in the last column but one: on 80 columns, 'a' lands in 79 and 'b' in 80.
    const Case cases[] = {
        {"text, Ins", false, Entry::Text, "ab^X", "aXb", "aX", "b"},
        {"text, Del", false, Entry::Text, "ab~", "a", "a ", " "},
        {"number, Ins", false, Entry::Number, "12^3", "132", "13", "2"},
        {"number, Del", false, Entry::Number, "12~", "1", "1 ", " "},
        {"whole line, Ins, 40 columns", true, Entry::Line, "ab^X", "aXb", "aX", "b"},
        {"whole line, Del, 40 columns", true, Entry::Line, "ab~", "a", "a ", " "},
        {"text, Ins then more, 40 columns", true, Entry::Text, "ab^XY", "aXYb", "aX", "Yb"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        if (test.graphics) {
            pc_.enterGraphicsMode();
        } else {
            pc_.enterTextMode();
        }
        const int columns = pc_.columns();
        std::vector<KeyText> keys = keysOf(test.keys);
        keys.emplace_back(1, KeyChar::Enter);
        host_.addKeys(keys);
        std::string answer;
        switch (test.entry) {
        case Entry::Text:
            answer = pc_.askText(std::string(static_cast<std::size_t>(columns - 4), 'p'));
            break;
        case Entry::Number:
            answer = std::to_string(pc_.askNumber(std::string(static_cast<std::size_t>(columns - 4), 'p')));
            break;
        case Entry::Line:
            pc_.write(std::string(static_cast<std::size_t>(columns - 2), 'p'));
            answer = pc_.readLine();
            break;
        }
        EXPECT_EQ(answer, test.answer);
        // The final two columns of row 1 after Enter.
        EXPECT_EQ(row(1).substr(static_cast<std::size_t>(columns - 2)), test.lastTwoColumns);
        EXPECT_EQ(row(2).substr(0, test.nextRow.size()), test.nextRow);
    }
}

// The name prompt on row 24 of the graphics screen: however long the name, the screen never
// scrolls; the name is read whole, and the echo stops at the row's last column.
TEST_F(QuestionEntry, ALineThatStaysOnItsRowNeverScrollsTheScreen) {
    pc_.enterGraphicsMode();
    pc_.locate(23, 1);
    pc_.write("above");
    pc_.locate(24, 1);
    // 29 characters, but "NAME OF IMAGE? " takes 15 of the 40 columns and leaves 25; Backspace
    // removes the last 'E' from the answer, so 28 characters are returned though only 25 are
    // echoed.
    const std::string name = std::string(25, 'n') + "MORE";
    host_.type(name + "\b\n");
    EXPECT_EQ(pc_.askText("NAME OF IMAGE", AfterEntry::StayOnRow), name.substr(0, 28));
    EXPECT_EQ(row(23).substr(0, 5), "above");
    EXPECT_EQ(row(24), "NAME OF IMAGE? " + std::string(25, 'n'));
    // The cursor stays in column 40 of row 24 rather than moving to a new row.
    EXPECT_EQ(cursor(), std::make_pair(24, 40));
}

TEST_F(QuestionEntry, LongAnswerWrapsOntoTheNextRow) {
    const std::string answer = std::string(50, 'a') + std::string(50, 'b');
    host_.type(answer + "\n");
    EXPECT_EQ(pc_.askText(""), answer);
    // "? " plus 78 characters fill row 1; the other 22 go on row 2, followed by 58 blanks.
    EXPECT_EQ(row(1), "? " + answer.substr(0, 78));
    EXPECT_EQ(row(2), answer.substr(78) + blanks(58));
    EXPECT_EQ(cursor(), std::make_pair(3, 1));
}

TEST_F(QuestionEntry, AnswerStopsAt255Characters) {
    host_.type(std::string(300, 'z') + "\n");
    // Characters typed past the 255th are dropped.
    EXPECT_EQ(pc_.askText(""), std::string(255, 'z'));
    EXPECT_EQ(row(4), std::string(257 - 240, 'z') + blanks(80 - 17));  // 2 + 255 characters on the screen
}

TEST_F(QuestionEntry, BackspaceCrossesARowStartAfterTheAnswerScrolled) {
    pc_.locate(24, 1);
    // "? " and 80 characters run past the end of row 24, so the screen scrolls and the prompt
    // moves up to row 23; the three Backspaces take the two characters on the next row and one on
    // row 23, leaving 77.
    host_.type(std::string(80, 'q') + "\b\b\b\n");
    EXPECT_EQ(pc_.askText(""), std::string(77, 'q'));
    EXPECT_EQ(row(23), "? " + std::string(77, 'q') + " ");
    EXPECT_EQ(row(24), blanks(80));
    // Enter puts the cursor at the start of row 24, which the erased characters left blank.
    EXPECT_EQ(cursor(), std::make_pair(24, 1));
}

TEST_F(QuestionEntry, StayOnRowLeavesTheCursorAfterTheAnswer) {
    pc_.enterGraphicsMode();
    pc_.locate(23, 1);
    pc_.write("above");
    pc_.locate(24, 1);
    host_.type("HOUSE\n");
    EXPECT_EQ(pc_.askText("NAME OF IMAGE", AfterEntry::StayOnRow), "HOUSE");
    // "NAME OF IMAGE? HOUSE" takes 20 columns, so the cursor waits in column 21 of the same row.
    EXPECT_EQ(cursor(), std::make_pair(24, 21));
    EXPECT_EQ(row(23).substr(0, 5), "above");  // nothing scrolled
    EXPECT_EQ(row(24), "NAME OF IMAGE? HOUSE" + blanks(20));
}

TEST_F(QuestionEntry, CursorShowsWhileALineIsReadAndNotAfter) {
    std::vector<bool> shownAtKeys;
    host_.beforeKey = [&](const DisplayState& display) { shownAtKeys.push_back(display.cursorVisible); };
    host_.type("a\n");
    pc_.askText("");
    // The cursor is shown before each of the two keys, 'a' and Enter.
    EXPECT_EQ(shownAtKeys, (std::vector<bool>{true, true}));
    // Hidden after askText; when shown before readLine, as set next, it is still shown afterwards.
    EXPECT_FALSE(pc_.display().cursorVisible);

    pc_.setCursorVisible(true);
    host_.type("\n");
    pc_.readLine();
    EXPECT_TRUE(pc_.display().cursorVisible);
}

TEST_F(QuestionEntry, NumericAnswers) {
    struct Case {
        std::string typed;
        std::int16_t value;
    };
    // Blanks anywhere are ignored, 2.5 gives 3 and -2.5 gives -3, exponent form and a plus sign
    // are accepted, and 32767 and -32768 are the int16 bounds.
    const Case cases[] = {
        {"12", 12},
        {"", 0},
        {"   ", 0},
        {" 7 ", 7},
        {"1 2", 12},
        {"-32768", -32768},
        {"32767", 32767},
        {"2.5", 3},
        {"-2.5", -3},
        {"1E2", 100},
        {"+4", 4},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE("typed \"" + test.typed + "\"");
        pc_.clearScreen();
        host_.type(test.typed + "\n");
        EXPECT_EQ(pc_.askNumber(""), test.value);
        EXPECT_EQ(cursor(), std::make_pair(2, 1));
        // Every typed key was used, so the number was accepted at the first asking.
        EXPECT_EQ(host_.keys.size(), 0U);
    }
}

TEST_F(QuestionEntry, RefusedNumbersAreAskedAgain) {
    // Letters, values outside -32768..32767, a comma and a bare minus are refused.
    const std::string refused[] = {"abc", "12abc", "32768", "-32769", "1,2", "-", "99999"};
    for (const std::string& typed : refused) {
        SCOPED_TRACE("typed \"" + typed + "\"");
        pc_.clearScreen();
        host_.type(typed + "\n5\n");
        EXPECT_EQ(pc_.askNumber(""), 5);
        // The refused line stays on row 1, the message takes row 2, and the question is asked
        // again on row 3.
        EXPECT_EQ(row(1), "? " + typed + blanks(78 - typed.size()));
        EXPECT_EQ(row(2), "?Redo from start" + blanks(64));
        EXPECT_EQ(row(3), "? 5" + blanks(77));
        EXPECT_EQ(cursor(), std::make_pair(4, 1));
    }
}

TEST_F(QuestionEntry, RefusalAsksWithThePromptAgain) {
    host_.type("x\n7\n");
    EXPECT_EQ(pc_.askNumber("WIDTH"), 7);
    // The retry repeats the prompt with its question mark.
    EXPECT_EQ(row(3).substr(0, 8), "WIDTH? 7");
}

TEST_F(QuestionEntry, WholeLineEntryKeepsTheLineAsTyped) {
    pc_.write("CHOOSE :");
    host_.type("  a, b  \n");
    // readLine returns the line with its blanks and adds no "? " before it; on screen the trailing
    // blanks are lost in the row's padding.
    EXPECT_EQ(pc_.readLine(), "  a, b  ");
    EXPECT_EQ(row(1), "CHOOSE :  a, b" + blanks(66));
    EXPECT_EQ(cursor(), std::make_pair(2, 1));
}

TEST_F(QuestionEntry, SessionEndsWhenTheKeysRunOut) {
    host_.type("abc");
    // With no Enter among the scripted keys, waiting for the next one ends the session.
    EXPECT_THROW(pc_.askText(""), SessionEnd);
}

TEST_F(QuestionEntry, SpeakerAndEnding) {
    pc_.beep();
    pc_.pause(1000);
    pc_.play("mfo2a16");
    // Only play is recorded in played; beep and pause are counted separately, in beeps and
    // pauses_ms.
    ASSERT_EQ(host_.played.size(), 1U);
    EXPECT_EQ(host_.played[0].music, "mfo2a16");
    EXPECT_TRUE(host_.played[0].foreground);
    // The recorded play carries the string, the foreground flag and the parsed tones.
    EXPECT_FALSE(host_.played[0].tones.empty());
    EXPECT_EQ(host_.beeps, 1);
    EXPECT_EQ(host_.pauses_ms, (std::vector<int>{1000}));
    EXPECT_THROW(pc_.endProgram(), ProgramEnd);
}

}  // namespace
}  // namespace tambri
