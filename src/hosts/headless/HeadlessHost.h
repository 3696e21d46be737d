#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "pc/Host.h"
#include "program/ProgramRun.h"

namespace tambri {

// A host for runs without a window: keys come from a list, nothing is shown, heard or waited
// for, and what a person would have seen is written to a JSON Lines trace as it happens.
class HeadlessHost final : public Host {
public:
    // `trace` may be null: nothing is recorded then.
    HeadlessHost(std::vector<KeyText> keys, std::ostream* trace);

    void attach(const DisplayState& display) override;
    void detach() override { display_ = nullptr; }
    KeyText waitKey() override;
    KeyText pollKey() override;
    void play(std::string_view music, std::span<const Tone> tones, bool foreground) override;
    void beep() override;
    void pause(int duration_ms) override;
    void coloursApplied(int background, int palette) override;
    void fileOpened(FileAccess access, std::string_view name) override;

    // The trace's last line: "keys", "program" or "failure".
    void recordEnd(EndReason reason);

private:
    KeyText takeKey();

    std::vector<KeyText> keys_;
    std::size_t nextKey_ = 0;
    std::ostream* trace_ = nullptr;
    const DisplayState* display_ = nullptr;
};

}  // namespace tambri
