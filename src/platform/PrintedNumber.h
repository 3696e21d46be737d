#pragma once

#include <string>

namespace tambri {

// How the program writes a whole number on the screen and in the settings files: a blank
// for zero and positive values or a minus sign, the digits, and one blank. 79 gives " 79 ",
// -3 gives "-3 ".
std::string printedNumber(int value);

}  // namespace tambri
