#pragma once

#include "platform/Console.h"

namespace tambri {

class Failure;

// The report of a failure that ended the program, on the PC's screen, for a person who started
// the program from a desktop and would otherwise see its window vanish: 80-column text with the
// failure code, what it means and the details, and a prompt to press a key. The host waits for
// that key (or the window's closing) before the program goes.
void showEndingReport(Console& console, const Failure& failure);

}  // namespace tambri
