/*
 * Checks pageKeyOf, which turns a key press as the browser reports it into a PageKey. The PageKey
 * either hands the emulated PC some bytes, leaves the key to the browser, takes a screenshot,
 * toggles fullscreen, or swallows the key. Every case is one row of a single table, and each row's
 * result is compared whole against the expected action and bytes. Presses are built by aggregate
 * initialisation, so the trailing booleans follow BrowserKeyPress's member order, which the row
 * names show to be Ctrl, Alt, the command key, then Shift.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosts/browser/BrowserKeys.h"

namespace tambri {
namespace {

using Action = PageKey::Action;

// One table row: the label printed when the row fails, the press fed in, and the PageKey it must
// equal.
struct Case {
    const char* name;
    BrowserKeyPress press;
    PageKey expected;
};

// The keys as the window maps them (README, "The window"), from what the browser reports.
TEST(BrowserKeysTest, PressesMapToThePcsKeysOrStayTheBrowsers) {
    // Every action other than Pc carries an empty string. Alt with a letter gives the same
    // extended key whatever the letter's case, while Ctrl and Alt together give the plain
    // character, so AltGr typing is not read as Alt. A character with no code page 437 byte is
    // swallowed rather than left to the browser.
    const std::vector<Case> cases = {
        {"a letter", {"a"}, {Action::Pc, "a"}},
        {"a capital", {"A"}, {Action::Pc, "A"}},
        {"a blank", {" "}, {Action::Pc, " "}},
        {"a digit", {"7"}, {Action::Pc, "7"}},
        {"e acute, code page 437's 130", {"\xC3\xA9"}, {Action::Pc, "\x82"}},
        {"pound sign, 156", {"\xC2\xA3"}, {Action::Pc, "\x9C"}},
        {"euro sign, not in code page 437", {"\xE2\x82\xAC"}, {Action::Swallow, ""}},
        {"AltGr typing @ (Ctrl+Alt)", {"@", true, true}, {Action::Pc, "@"}},
        {"Enter", {"Enter"}, {Action::Pc, "\r"}},
        {"Backspace", {"Backspace"}, {Action::Pc, "\b"}},
        {"Escape", {"Escape"}, {Action::Pc, "\x1B"}},
        {"Tab", {"Tab"}, {Action::Pc, "\t"}},
        {"Shift+Tab leaves the screen", {"Tab", false, false, false, true}, {Action::Browser, ""}},
        {"Shift with a letter types the capital", {"Q", false, false, false, true}, {Action::Pc, "Q"}},
        {"Shift+Enter is Enter", {"Enter", false, false, false, true}, {Action::Pc, "\r"}},
        {"up", {"ArrowUp"}, {Action::Pc, extendedKey(72)}},
        {"down", {"ArrowDown"}, {Action::Pc, extendedKey(80)}},
        {"left", {"ArrowLeft"}, {Action::Pc, extendedKey(75)}},
        {"right", {"ArrowRight"}, {Action::Pc, extendedKey(77)}},
        {"Home", {"Home"}, {Action::Pc, extendedKey(71)}},
        {"End", {"End"}, {Action::Pc, extendedKey(79)}},
        {"PgUp", {"PageUp"}, {Action::Pc, extendedKey(73)}},
        {"PgDn", {"PageDown"}, {Action::Pc, extendedKey(81)}},
        {"Ins", {"Insert"}, {Action::Pc, extendedKey(82)}},
        {"Del", {"Delete"}, {Action::Pc, extendedKey(83)}},
        {"F1", {"F1"}, {Action::Pc, extendedKey(59)}},
        {"F5, a reload otherwise", {"F5"}, {Action::Pc, extendedKey(63)}},
        {"F10", {"F10"}, {Action::Pc, extendedKey(68)}},
        {"F11 stays the browser's", {"F11"}, {Action::Browser, ""}},
        {"F12 stays the browser's", {"F12"}, {Action::Browser, ""}},
        {"Ctrl+F5 is the screenshot", {"F5", true}, {Action::Screenshot, ""}},
        {"Alt+Enter is fullscreen", {"Enter", false, true}, {Action::ToggleFullscreen, ""}},
        {"Alt+D, the PC's Alt+D with no character", {"d", false, true}, {Action::Pc, extendedKey(32)}},
        {"Alt+Shift+D", {"D", false, true}, {Action::Pc, extendedKey(32)}},
        {"Alt+Q, first of the top row", {"q", false, true}, {Action::Pc, extendedKey(16)}},
        {"Alt+P, last of the top row", {"p", false, true}, {Action::Pc, extendedKey(25)}},
        {"Alt+A", {"a", false, true}, {Action::Pc, extendedKey(30)}},
        {"Alt+L", {"l", false, true}, {Action::Pc, extendedKey(38)}},
        {"Alt+Z", {"z", false, true}, {Action::Pc, extendedKey(44)}},
        {"Alt+M", {"m", false, true}, {Action::Pc, extendedKey(50)}},
        {"Alt+1", {"1", false, true}, {Action::Pc, extendedKey(120)}},
        {"Alt+0", {"0", false, true}, {Action::Pc, extendedKey(129)}},
        {"Alt+F1 is F1", {"F1", false, true}, {Action::Pc, extendedKey(59)}},
        {"AltGr typing a digit (Ctrl+Alt)", {"7", true, true}, {Action::Pc, "7"}},
        {"the Mac's Option+A typing a ring", {"\xC3\xA5", false, true}, {Action::Pc, "\x86"}},
        {"Ctrl+R reloads", {"r", true}, {Action::Browser, ""}},
        {"Ctrl+Tab changes tabs", {"Tab", true}, {Action::Browser, ""}},
        {"the command key's shortcuts", {"c", false, false, true}, {Action::Browser, ""}},
        {"Shift alone", {"Shift"}, {Action::Browser, ""}},
        {"a dead key", {"Dead"}, {Action::Browser, ""}},
        {"a key the browser cannot name", {"Unidentified"}, {Action::Browser, ""}},
    };
    for (const Case& row : cases) {
        // All rows fail on the same source line, so the trace label is the only thing telling
        // which press broke.
        SCOPED_TRACE(row.name);
        // Action and bytes are compared together, so a Browser row that wrongly carries bytes also
        // fails.
        EXPECT_EQ(pageKeyOf(row.press), row.expected);
    }
}

}  // namespace
}  // namespace tambri
