#pragma once

#include <string_view>

#include "platform/KeyText.h"

namespace tambri {

// A key press as the browser reports it: KeyboardEvent.key (the character it types, or the
// key's name such as "ArrowUp" or "F5") and the modifiers held.
struct BrowserKeyPress {
    std::string_view key;
    bool ctrl = false;
    bool alt = false;
    bool meta = false;
    bool shift = false;
};

// What a key press on the screen means.
struct PageKey {
    enum class Action {
        Browser,           // the browser's own: nothing for the PC, the browser does what it does
        Swallow,           // kept from the browser but nothing for the PC (a character the PC lacks)
        Pc,                // `key` for the PC, kept from the browser
        Screenshot,        // Ctrl+F5, as in the window (a reload otherwise)
        ToggleFullscreen,  // Alt+Enter, as in the window
    };
    Action action = Action::Browser;
    KeyText key;

    bool operator==(const PageKey&) const = default;
};

// The PC key for a press on the screen, as the window maps them: a character typed through
// the keyboard layout becomes its code page 437 character; Enter, Backspace, Esc and Tab their
// control characters; the cursor keys, Home, End, PgUp, PgDn, Ins, Del and F1 to F10 the PC's
// extended keys (the keypad's count as cursor keys when NumLock is off, since the browser then
// names them so), and Alt with a letter or a digit the PC's extended key for it (Alt+D is scan
// code 32), which types nothing. Shift+Tab, which the program never needs (the PC's back-tab),
// is the browser's: it takes the focus out of the screen to the page's controls. Every other such key is kept from the
// browser, so that F1 opens no help, F5 does not reload, Tab does not move the focus and Backspace does not go back.
// Presses with Ctrl or the command key (but for AltGr, which some systems report as Ctrl+Alt) are the browser's, and so
// are F11, F12 and keys the PC has no use for.
PageKey pageKeyOf(const BrowserKeyPress& press);

}  // namespace tambri
