#include "pc/LineEditor.h"

namespace tambri {

LineEditor::Change LineEditor::press(const KeyText& key) {
    if (isExtendedKey(key)) return pressExtended(scanCodeOf(key));
    if (key.size() != 1) return {};
    const char character = key[0];
    Change change;
    change.previousLength = text_.size();
    switch (character) {
    case KeyChar::Enter:
        change.finished = true;
        return change;
    case KeyChar::Backspace:
        if (position_ == 0) return change;
        text_.erase(--position_, 1);
        change.firstChanged = position_;
        return change;
    case KeyChar::Esc:
        if (!text_.empty()) change.firstChanged = 0;
        text_.clear();
        position_ = 0;
        return change;
    default:
        break;
    }
    if (static_cast<unsigned char>(character) < ' ') return change;
    return type(character);
}

LineEditor::Change LineEditor::type(char character) {
    Change change;
    change.previousLength = text_.size();
    if (position_ < text_.size() && !inserting_) {
        text_[position_] = character;
    } else if (text_.size() < kMaxLength) {
        text_.insert(position_, 1, character);
    } else {
        return change;
    }
    change.firstChanged = position_++;
    return change;
}

LineEditor::Change LineEditor::pressExtended(int scanCode) {
    Change change;
    change.previousLength = text_.size();
    switch (scanCode) {
    case ScanCode::Left:
        if (position_ > 0) --position_;
        break;
    case ScanCode::Right:
        if (position_ < text_.size()) ++position_;
        break;
    case ScanCode::Home:
        position_ = 0;
        break;
    case ScanCode::End:
        position_ = text_.size();
        break;
    case ScanCode::Ins:
        inserting_ = !inserting_;
        break;
    case ScanCode::Del:
        if (position_ < text_.size()) {
            text_.erase(position_, 1);
            change.firstChanged = position_;
        }
        break;
    default:
        break;
    }
    return change;
}

}  // namespace tambri
