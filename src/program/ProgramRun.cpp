/*
 * Runs the top loop and turns the way it stopped into a RunOutcome. A normal return, a SessionEnd
 * from the host and a Failure each set the end reason; only a failure sets exit status 1, the
 * report line and the failure itself. All files are closed afterwards, whatever the ending.
 */
#include "program/ProgramRun.h"

#include "platform/Failure.h"
#include "platform/ProgramFlow.h"
#include "program/TopLoop.h"

namespace tambri {

namespace {

// The exit status of 1 is set only here; every other outcome keeps the default of 0.
RunOutcome failureOutcome(const Failure& failure) { return {EndReason::Failure, 1, failureReport(failure), failure}; }

EndReason reasonOf(const SessionEnd& end) {
    return end.reason == SessionEnd::Reason::Closed ? EndReason::Closed : EndReason::KeysSpent;
}

}  // namespace

std::string_view endReasonName(EndReason reason) {
    switch (reason) {
    case EndReason::KeysSpent:
        return "keys";
    case EndReason::ProgramEnded:
        return "program";
    case EndReason::Failure:
        return "failure";
    case EndReason::Closed:
        return "closed";
    }
    // Reached only for a value that is none of the named reasons.
    return "program";
}

std::string failureReport(const Failure& failure) {
    const std::string code = "failure " + std::to_string(failure.code());
    const std::string detail = failure.detail();
    if (detail.empty()) return "tambri: " + code;
    return "tambri: " + code + ": " + detail;
}

RunOutcome runUntilEnd(Console& console, GraphicsScreen& graphics) {
    RunOutcome outcome;
    try {
        runProgram(console, graphics);
        outcome.reason = EndReason::ProgramEnded;
    } catch (const SessionEnd& end) {
        outcome.reason = reasonOf(end);
    } catch (const Failure& failure) {
        outcome = failureOutcome(failure);
    }
    try {
        // Runs after every ending, including a failure, so lines already written are still
        // completed.
        console.closeAllFiles();
    } catch (const Failure& failure) {
        // A file that cannot be completed is lost work: it is reported even after a clean end,
        // but never hides the failure that ended the program.
        if (outcome.reason != EndReason::Failure) outcome = failureOutcome(failure);
    }
    return outcome;
}

}  // namespace tambri
