#pragma once

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/KeyText.h"
#include "program/ProgramRun.h"

namespace tambri {

class EmulatedPc;
class HeadlessHost;
struct DisplayState;

// One run of the program with keys from a script and files in `directory`, recording what a
// person would have seen. Used by `tambri --headless` and by the tests.
class HeadlessSession {
public:
    // `trace`, if given, receives the JSON Lines trace.
    HeadlessSession(std::vector<KeyText> keys, const std::filesystem::path& directory, std::ostream* trace = nullptr);
    ~HeadlessSession();

    // Runs the program from start-up until it ends; open files are then closed as a restart
    // would close them.
    RunOutcome run();

    const DisplayState& display() const;
    EmulatedPc& pc();

    // The outputs of `tambri --headless`.
    std::vector<std::string> screenLines() const;  // 25 UTF-8 lines, mode width each
    std::string pixelDigits() const;               // 200 lines of 320 digits, or empty in text
    void writePng(const std::filesystem::path& path) const;

private:
    std::unique_ptr<HeadlessHost> host_;
    std::unique_ptr<EmulatedPc> pc_;
};

}  // namespace tambri
