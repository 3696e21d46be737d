/*
 * Three setup steps used by more than one setup screen: the drive question, the pause for the
 * package disk, and the text form of a colour pair.
 */
#include "setup/SetupSteps.h"

#include "platform/PrintedNumber.h"

namespace tambri {

std::optional<std::string> askStorageDrive(Console& console) {
    console.write("Enter the letter of the default storage disk (C is default):");
    std::string drive = console.askText("");
    if (drive.empty()) return "C";
    if (drive.size() > 1) return std::nullopt;
    return drive;
}

void askForPackageDisk(Console& console, std::string_view message) {
    console.setColours(12, 0);
    console.beep();
    console.write(message);
    // The answer is discarded; the call serves only to wait for Enter.
    console.askText("");
    console.setColours(7, 0);
}

std::string colourPairLine(ColourPair pair) {
    return printedNumber(pair.foreground) + "," + printedNumber(pair.background);
}

}  // namespace tambri
