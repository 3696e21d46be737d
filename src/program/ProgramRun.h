#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/Console.h"
#include "platform/Failure.h"
#include "platform/GraphicsScreen.h"

namespace tambri {

// Why a run of the program ended.
enum class EndReason {
    KeysSpent,     // the host had no more keys to give (a key script ran out)
    ProgramEnded,  // menu choice 4
    Failure,       // a failure that no handling of the program's own caught
    Closed,        // the person closed what the program runs in (a window)
};

// The name a recording gives an end reason: "keys", "program", "failure", "closed".
std::string_view endReasonName(EndReason reason);

struct RunOutcome {
    EndReason reason = EndReason::ProgramEnded;
    int exitStatus = 0;              // 1 after a failure, else 0
    std::string failureReport;       // the one line reporting that failure; empty otherwise
    std::optional<Failure> failure;  // the failure itself
};

// Runs the program from start-up until it ends: menu choice 4, the host ending the session
// (SessionEnd), or a failure that no handling of the program's own caught. Open files are then
// closed as a restart closes them, so what was written is kept. Every host ends a run this way.
RunOutcome runUntilEnd(Console& console, GraphicsScreen& graphics);

// The one line that reports a failure ending the program: "tambri: failure 70: <detail>".
std::string failureReport(const Failure& failure);

}  // namespace tambri
