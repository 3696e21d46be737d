#pragma once

#include <string>

#include "hosts/headless/HeadlessSession.h"

namespace tambri {

class EmulatedPc;
class Failure;

// Runs the program on `pc` from start-up until it ends (menu choice 4: "program"), the host
// ends the session ("keys" for a spent script, "window" for a closed window) or a failure that
// no handling of the program's own caught ends it ("failure", exit status 1, with its report).
// Open files are then closed as a restart closes them, so what was written is kept. Both hosts
// end a run this way.
HeadlessOutcome runUntilEnd(EmulatedPc& pc);

// The one line that reports a failure ending the program: "tambri: failure 70: <detail>".
std::string failureReport(const Failure& failure);

}  // namespace tambri
