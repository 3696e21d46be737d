#pragma once

#include <deque>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pc/DisplayState.h"
#include "pc/Host.h"
#include "platform/KeyText.h"
#include "platform/ProgramFlow.h"

namespace tambri::testing {

// One key for each byte of `text`, a line feed standing for Enter, so that a test can type
// "12\n" where a person would press 1, 2 and Enter.
inline std::vector<KeyText> typedKeys(std::string_view text) {
    std::vector<KeyText> keys;
    keys.reserve(text.size());
    for (const char character : text) {
        keys.emplace_back(1, character == '\n' ? static_cast<char>(KeyChar::Enter) : character);
    }
    return keys;
}

struct PlayedMusic {
    std::string music;
    std::vector<Tone> tones;
    bool foreground = true;
};

struct AppliedColours {
    int background = 0;
    int palette = 0;
    bool operator==(const AppliedColours&) const = default;
};

struct OpenedFile {
    FileAccess access = FileAccess::Read;
    std::string name;
    bool operator==(const OpenedFile&) const = default;
};

// A host for unit tests: keys come from a list, and everything the emulated PC asks of the
// host is recorded for the test to check. When the list is spent the session ends, as it
// does for a headless run, so a test that gives too few keys stops instead of hanging.
class FakeHost final : public Host {
public:
    explicit FakeHost(std::vector<KeyText> keyList = {}) : keys(keyList.begin(), keyList.end()) {}

    void addKeys(const std::vector<KeyText>& more) { keys.insert(keys.end(), more.begin(), more.end()); }
    // A press of the pointer, in turn with the keys.
    void press(PointerPress where) { keys.emplace_back(where); }
    void type(std::string_view text) { addKeys(typedKeys(text)); }

    void attach(const DisplayState& attached) override { display = &attached; }
    void detach() override { display = nullptr; }

    // A key where a pointer press is next passes over the press, as the window does.
    KeyText waitKey() override { return nextKey(); }
    Input waitInput() override {
        if (!keys.empty() && std::holds_alternative<PointerPress>(keys.front())) {
            Input press = keys.front();
            keys.pop_front();
            return press;
        }
        return nextKey();
    }
    // Like the headless host: the program only polls while it waits for a key, so a poll
    // hands out the next key rather than reporting none.
    KeyText pollKey() override { return nextKey(); }

    void play(std::string_view music, std::span<const Tone> tones, bool foreground) override {
        played.push_back(PlayedMusic{std::string(music), std::vector<Tone>(tones.begin(), tones.end()), foreground});
    }
    void beep() override { ++beeps; }
    void pause(int duration_ms) override {
        pauses_ms.push_back(duration_ms);
        if (atPause && display != nullptr) atPause(*display);
    }
    void coloursApplied(int background, int palette) override {
        appliedColours.push_back(AppliedColours{background, palette});
    }
    void fileOpened(FileAccess access, std::string_view name) override {
        openedFiles.push_back(OpenedFile{access, std::string(name)});
    }

    // Called with the screen just before each key is handed out, to check what a person
    // would have seen while the program waited.
    std::function<void(const DisplayState&)> beforeKey;
    // Called with the screen at each pause, to check the message it shows meanwhile.
    std::function<void(const DisplayState&)> atPause;

    const DisplayState* display = nullptr;
    std::deque<Input> keys;
    int keysTaken = 0;
    std::vector<PlayedMusic> played;
    int beeps = 0;
    std::vector<int> pauses_ms;
    std::vector<AppliedColours> appliedColours;
    std::vector<OpenedFile> openedFiles;

private:
    KeyText nextKey() {
        while (!keys.empty() && std::holds_alternative<PointerPress>(keys.front())) keys.pop_front();
        if (keys.empty()) throw SessionEnd{SessionEnd::Reason::KeysExhausted};
        if (beforeKey && display != nullptr) beforeKey(*display);
        KeyText key = std::get<KeyText>(keys.front());
        keys.pop_front();
        ++keysTaken;
        return key;
    }
};

}  // namespace tambri::testing
