#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/ColourTable.h"
#include "platform/Console.h"

namespace tambri {

// Steps that the editor setup and the authoring setup share word for word; each screen
// repeats them in its own way.

// Asks for the storage drive letter: an empty answer gives "C", any single character is
// kept as typed, and a longer answer gives nullopt.
std::optional<std::string> askStorageDrive(Console& console);

// Tells the user, in light red and with a beep, to have the package's disk in the default
// drive, waits for Enter, and goes back to 7 on 0. `message` differs between the screens.
void askForPackageDisk(Console& console, std::string_view message);

// A colour pair as the settings files hold it: " 7 , 0 " for 7 on 0.
std::string colourPairLine(ColourPair pair);

}  // namespace tambri
