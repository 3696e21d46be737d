#pragma once

#include <span>
#include <string_view>

#include "pc/Host.h"
#include "platform/ProgramFlow.h"

namespace tambri::Bench {

// A host that shows nothing, makes no sound and gives no keys, so that only the emulated PC's
// and the program's own work is timed.
class SilentHost final : public Host {
public:
    void attach(const DisplayState&) override {}
    void detach() override {}
    KeyText waitKey() override { throw SessionEnd{SessionEnd::Reason::KeysExhausted}; }
    KeyText pollKey() override { return {}; }
    void play(std::string_view, std::span<const Tone>, bool) override {}
    void beep() override {}
    void pause(int) override {}
    void coloursApplied(int, int) override {}
    void fileOpened(FileAccess, std::string_view) override {}
};

}  // namespace tambri::Bench
