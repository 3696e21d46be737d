#pragma once

#include <cstddef>
#include <string>

#include "platform/KeyText.h"

namespace tambri {

// What each key does to a line being typed at question entry and whole-line entry, apart
// from the screen: the emulated PC shows each step. Keys the PC's line editor would use to
// move within the line (arrows, Tab and the other control keys) are ignored, so the answer
// only ever grows at its end or shrinks from it.
class LineEditor {
public:
    static constexpr std::size_t kMaxLength = 255;

    enum class Action {
        Ignore,  // nothing changes
        Echo,    // `character` was added at the end: show it at the cursor
        Erase,   // `count` characters were taken from the end: blank their cells
        Finish,  // Enter: the line is complete
    };
    struct Step {
        Action action = Action::Ignore;
        char character = '\0';
        std::size_t count = 0;
    };

    Step press(const KeyText& key);
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

}  // namespace tambri
