/*
 * Applies one key at a time to the typed line and its cursor, and reports through Change which
 * characters differ so the caller can redraw only those. press sorts the keys: extended keys go to
 * pressExtended, single printable characters go to type, and Enter, Backspace and Esc are handled
 * in place. The text, position and insert flag persist between calls, while cursorOnLast comes
 * fresh from the caller on each call.
 */
#include "pc/LineEditor.h"

namespace tambri {

LineEditor::Change LineEditor::press(const KeyText& key, bool cursorOnLast) {
    if (isExtendedKey(key)) return pressExtended(scanCodeOf(key), cursorOnLast);
    // Any other key text longer than one byte is ignored.
    if (key.size() != 1) return {};
    const char character = key[0];
    Change change;
    change.previousLength = text_.size();
    switch (character) {
    case KeyChar::Enter:
        change.finished = true;
        return change;
    case KeyChar::Backspace:
        // At the line's start there is nothing before the cursor: the character under it goes.
        if (text_.empty()) return change;
        // At position 0 the position stays put and erase removes the character under the cursor,
        // so "AB" at 0 becomes "B".
        if (position_ > 0) --position_;
        text_.erase(position_, 1);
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
    return type(character, cursorOnLast);
}

LineEditor::Change LineEditor::type(char character, bool cursorOnLast) {
    Change change;
    change.previousLength = text_.size();
    // Pushing in from past the end of a line whose last character filled a row puts the new
    // character before that last one: "ABC" at position 3 with X gives "ABXC", position 3.
    // Overwriting does not step back, so the character is appended after it.
    if (inserting_ && cursorOnLast && text_.size() < kMaxLength) stepOntoLast();
    if (position_ < text_.size() && !inserting_) {
        text_[position_] = character;
    } else if (text_.size() < kMaxLength) {
        text_.insert(position_, 1, character);
    } else {
        // A full line takes nothing in insert mode or at its end, and firstChanged stays kNothing.
        return change;
    }
    change.firstChanged = position_++;
    return change;
}

void LineEditor::stepOntoLast() {
    if (!text_.empty() && position_ == text_.size()) --position_;
}

LineEditor::Change LineEditor::pressExtended(int scanCode, bool cursorOnLast) {
    Change change;
    change.previousLength = text_.size();
    switch (scanCode) {
    case ScanCode::Left:
        if (position_ > 0) --position_;
        inserting_ = false;
        break;
    case ScanCode::Right:
        if (position_ < text_.size()) ++position_;
        inserting_ = false;
        break;
    case ScanCode::Home:
        position_ = 0;
        inserting_ = false;
        break;
    case ScanCode::End:
        position_ = text_.size();
        inserting_ = false;
        break;
    case ScanCode::Up:
    case ScanCode::Down:
        // They lead to other rows of the screen, which an answer never leaves; what they still
        // do is end the pushing in, as every cursor key does.
        inserting_ = false;
        break;
    case ScanCode::Ins:
        inserting_ = !inserting_;
        break;
    case ScanCode::Del:
        if (cursorOnLast) stepOntoLast();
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
