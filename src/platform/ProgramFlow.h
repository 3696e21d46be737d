#pragma once

namespace tambri {

// Thrown to go back to the title screen with every subsystem's state built afresh. The top
// loop catches it; nothing else may.
struct RestartRequest {};

// Thrown by Console::endProgram (menu choice 4).
struct ProgramEnd {};

// Thrown by a host when the session is over although the program has not ended: the key
// script has run out, or the person closed what the program runs in. Unwinds past everything
// to where the run began.
struct SessionEnd {
    enum class Reason { KeysExhausted, Closed };
    Reason reason;
};

}  // namespace tambri
