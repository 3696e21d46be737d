#include "hosts/headless/HeadlessHost.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <utility>

#include "hosts/headless/KeyNotation.h"
#include "pc/Cp437.h"
#include "pc/DisplayState.h"
#include "platform/ProgramFlow.h"

namespace tambri {

namespace {

// Insertion order, so that each line starts with its "event" for a person reading the trace.
using Json = nlohmann::ordered_json;

const char* modeName(ScreenMode mode) { return mode == ScreenMode::Graphics ? "graphics" : "text80"; }

// Each cell's attribute as two hex digits. The graphics mode has no attributes: its text is
// drawn in fixed colours into the pixels.
std::vector<std::string> attributeRows(const DisplayState& display) {
    std::vector<std::string> rows(TextLayer::kRows);
    if (display.mode == ScreenMode::Graphics) return rows;
    for (int row = 1; row <= TextLayer::kRows; ++row) {
        std::string& digits = rows[static_cast<std::size_t>(row - 1)];
        for (int column = 1; column <= display.text.columns(); ++column) {
            char hex[3];
            std::snprintf(hex, sizeof hex, "%02x", display.text.cell(row, column).attribute);
            digits += hex;
        }
    }
    return rows;
}

// The screen at the moment of a sound or pause; before the PC has attached its display there is
// nothing to show.
Json screenOf(const DisplayState* display) { return display != nullptr ? Json(screenRows(*display)) : Json::array(); }

void writeEvent(std::ostream* trace, const Json& event) {
    if (trace != nullptr) *trace << event.dump() << '\n';
}

}  // namespace

HeadlessHost::HeadlessHost(std::vector<KeyText> keys, std::ostream* trace) : keys_(std::move(keys)), trace_(trace) {}

void HeadlessHost::attach(const DisplayState& display) { display_ = &display; }

KeyText HeadlessHost::takeKey() {
    if (trace_ != nullptr && display_ != nullptr) {
        writeEvent(trace_,
                   {{"event", "wait"},
                    {"mode", modeName(display_->mode)},
                    {"screen", screenRows(*display_)},
                    {"attrs", attributeRows(*display_)},
                    {"cursor", {display_->cursorRow, display_->cursorColumn}}});
    }
    if (nextKey_ >= keys_.size()) throw SessionEnd{SessionEnd::Reason::KeysExhausted};
    KeyText key = keys_[nextKey_++];
    writeEvent(trace_, {{"event", "key"}, {"key", keyNotationOf(key)}});
    return key;
}

// A script has no timing, so a poll is as good as a wait: the program polls only while it
// waits for a key.
KeyText HeadlessHost::waitKey() { return takeKey(); }
KeyText HeadlessHost::pollKey() { return takeKey(); }

void HeadlessHost::play(std::string_view music, std::span<const Tone>, bool) {
    if (trace_ == nullptr) return;
    // The program's music strings are plain ASCII, but any byte must still make valid JSON.
    writeEvent(trace_, {{"event", "tone"}, {"music", cp437ToUtf8(music)}, {"screen", screenOf(display_)}});
}

void HeadlessHost::beep() {
    if (trace_ == nullptr) return;
    writeEvent(trace_, {{"event", "beep"}, {"screen", screenOf(display_)}});
}

void HeadlessHost::pause(int duration_ms) {
    if (trace_ == nullptr) return;
    writeEvent(trace_, {{"event", "pause"}, {"ms", duration_ms}, {"screen", screenOf(display_)}});
}

void HeadlessHost::coloursApplied(int background, int palette) {
    writeEvent(trace_, {{"event", "palette"}, {"background", background}, {"palette", palette}});
}

void HeadlessHost::fileOpened(FileAccess access, std::string_view name) {
    writeEvent(
        trace_,
        {{"event", "file"}, {"op", access == FileAccess::Write ? "write" : "read"}, {"name", cp437ToUtf8(name)}});
}

void HeadlessHost::recordEnd(EndReason reason) {
    writeEvent(trace_, {{"event", "end"}, {"reason", endReasonName(reason)}});
}

}  // namespace tambri
