#include "hosts/headless/ProgramRun.h"

#include "app/TopLoop.h"
#include "platform/EmulatedPc.h"
#include "platform/Failure.h"
#include "platform/ProgramFlow.h"

namespace tambri {

namespace {

HeadlessOutcome failureOutcome(const Failure& failure) { return {"failure", 1, failureReport(failure)}; }

}  // namespace

std::string failureReport(const Failure& failure) {
    const std::string code = "failure " + std::to_string(failure.code());
    const std::string detail = failure.what();
    // A failure raised without a detail already reads "failure N".
    if (detail.empty() || detail == code) return "tambri: " + code;
    return "tambri: " + code + ": " + detail;
}

HeadlessOutcome runUntilEnd(EmulatedPc& pc) {
    HeadlessOutcome outcome;
    try {
        runProgram(pc, pc);
        outcome.reason = "program";
    } catch (const SessionEnd& end) {
        outcome.reason = end.reason == SessionEnd::Reason::WindowClosed ? "window" : "keys";
    } catch (const Failure& failure) {
        outcome = failureOutcome(failure);
    }
    try {
        pc.closeAllFiles();
    } catch (const Failure& failure) {
        // A file that cannot be completed is lost work: it is reported even after a clean end,
        // but never hides the failure that ended the program.
        if (outcome.reason != "failure") outcome = failureOutcome(failure);
    }
    return outcome;
}

}  // namespace tambri
