#pragma once

#include "platform/Console.h"
#include "platform/GraphicsScreen.h"

namespace tambri {

// The top of the program: start-up, the main menu and the part chosen, over and over. A
// RestartRequest from any part comes back here, where open files are closed and every
// subsystem's state is built afresh. Returns when the user ends the program (menu choice
// 4). A Failure that no part handles, and SessionEnd, pass on to the caller.
void runProgram(Console& console, GraphicsScreen& graphics);

}  // namespace tambri
