#include "pc/LineEditor.h"

namespace tambri {

LineEditor::Step LineEditor::press(const KeyText& key) {
    if (key.size() != 1) return {};  // no key, or an extended key
    const char character = key[0];
    switch (character) {
    case KeyChar::Enter:
        return {Action::Finish, '\0', 0};
    case KeyChar::Backspace:
        if (text_.empty()) return {};
        text_.pop_back();
        return {Action::Erase, '\0', 1};
    case KeyChar::Esc: {
        const std::size_t count = text_.size();
        text_.clear();
        return count == 0 ? Step{} : Step{Action::Erase, '\0', count};
    }
    default:
        break;
    }
    if (static_cast<unsigned char>(character) < ' ' || text_.size() >= kMaxLength) return {};
    text_ += character;
    return {Action::Echo, character, 0};
}

}  // namespace tambri
