#pragma once

#include <cstddef>
#include <string>

#include "platform/KeyText.h"

namespace tambri {

// What each key does to a line being typed at question entry and whole-line entry, apart from
// the screen: the emulated PC shows each change. The PC's line editing: printable characters
// go in at the cursor, over the character there or, after Ins, pushing the rest on; Left,
// Right, Home and End move within the line, and they, Up and Down end the pushing in; Backspace
// takes the character before the cursor (at the line's start, the one under it), Del the one
// under it; Esc erases the whole line; Enter ends it, wherever the cursor stands. Tab, the other
// control characters and every other extended key are ignored. The line never holds more than
// kMaxLength characters.
class LineEditor {
public:
    static constexpr std::size_t kMaxLength = 255;

    // What a key changed.
    struct Change {
        bool finished = false;  // Enter: the line is complete
        // The first character that differs from before, up to the longer of the two lines;
        // kNothing when no character changed (the cursor may have moved).
        std::size_t firstChanged = kNothing;
        std::size_t previousLength = 0;
    };
    static constexpr std::size_t kNothing = static_cast<std::size_t>(-1);

    // `cursorOnLast`: the cursor stands on the last character's cell though its position is past
    // the line, as after a character typed into a row's last column. A character pushed in and
    // Del then act on that last character, as they act on the character under the cursor.
    [[nodiscard]] Change press(const KeyText& key, bool cursorOnLast = false);

    const std::string& text() const { return text_; }
    // Where the next character goes: 0 to text().size().
    std::size_t position() const { return position_; }
    // Ins toggles between putting characters over the line and between its characters.
    bool inserting() const { return inserting_; }

private:
    Change pressExtended(int scanCode, bool cursorOnLast);
    Change type(char character, bool cursorOnLast);
    // From past the end onto the last character, if there is one.
    void stepOntoLast();

    std::string text_;
    std::size_t position_ = 0;
    bool inserting_ = false;
};

}  // namespace tambri
