#pragma once

#include <string_view>

#include "platform/Console.h"

namespace tambri {

class Failure;

// The report of a failure that ended the program, on the PC's screen, for a person who started
// the program from a desktop and would otherwise see its window vanish: 80-column text with the
// failure code, what it means and the details, and the host's `prompt` to press a key. The host
// waits for that key (or its closing) before the program goes.
void showEndingReport(Console& console, const Failure& failure, std::string_view prompt);

// The same report of another reason the program cannot go on: a headline in light red, the
// details, the prompt.
void showReport(Console& console, std::string_view headline, std::string_view detail, std::string_view prompt);

}  // namespace tambri
