#pragma once

#include <cstddef>
#include <string>

#include "platform/KeyText.h"

namespace tambri {

// What each key does to a line being typed at question entry and whole-line entry, apart from
// the screen: the emulated PC shows each change. The PC's line editing: printable characters
// go in at the cursor, over the character there or, after Ins, pushing the rest on; Left,
// Right, Home and End move within the line; Backspace takes the character before the cursor,
// Del the one under it; Esc erases the whole line; Enter ends it, wherever the cursor stands.
// Tab, the other control characters and every other extended key are ignored. The line never
// holds more than kMaxLength characters.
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

    Change press(const KeyText& key);

    const std::string& text() const { return text_; }
    // Where the next character goes: 0 to text().size().
    std::size_t position() const { return position_; }
    // Ins toggles between putting characters over the line and between its characters.
    bool inserting() const { return inserting_; }

private:
    Change pressExtended(int scanCode);
    Change type(char character);

    std::string text_;
    std::size_t position_ = 0;
    bool inserting_ = false;
};

}  // namespace tambri
