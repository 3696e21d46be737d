#include "setup/AuthoringSetup.h"

#include <array>

#include "app/ColourChooser.h"
#include "platform/ProgramFlow.h"
#include "setup/SetupSteps.h"

namespace tambri {

void AuthoringSetup::run() {
    const std::string drive = askDrive();

    console_.write("Select the color choice for highlighting in ZORUZA program:");
    console_.lineEnd();
    ColourChooser chooser(console_);
    chooser.showGrid();
    ColourPair highlight;
    for (;;) {
        console_.lineEnd();
        console_.setColours(7, 0);
        console_.write("Please choose by number :");
        if (const auto pair = chooser.chooseByNumber()) {
            highlight = *pair;
            break;
        }
    }

    console_.lineEnd();
    askForPackageDisk(console_, "TAMBRI Disk should be in default drive. Press ENTER");

    // The file stays open while the function-key question waits; the restart that ends this
    // screen closes it with the lines written so far.
    console_.closeAllFiles();
    const int file = console_.openForWriting("ZORUZA.INI");
    console_.writeLine(file, drive);
    console_.writeLine(file, colourPairLine(highlight));

    if (wantsFunctionKeyMeanings()) writeFunctionKeyMeanings(file);
    throw RestartRequest{};
}

std::string AuthoringSetup::askDrive() {
    console_.clearScreen();
    console_.locate(2, 30);
    console_.write("ZORUZA SETUP");
    console_.lineEnd();
    console_.lineEnd();
    // Unlike the editor setup, a drive answer that is too long asks again below, in place.
    for (;;) {
        if (auto drive = askStorageDrive(console_)) return *drive;
    }
}

bool AuthoringSetup::wantsFunctionKeyMeanings() {
    console_.lineEnd();
    console_.write("Do you wish to setup meanings for function keys 1 to 8 (Y/N) ?");
    console_.setCursorVisible(true);
    for (;;) {
        const KeyText key = console_.waitKey();
        if (key == "Y" || key == "y") {
            console_.write("YES");
            console_.lineEnd();
            return true;
        }
        if (key == "N" || key == "n") {
            console_.write("NO");
            console_.lineEnd();
            return false;
        }
    }
}

void AuthoringSetup::writeFunctionKeyMeanings(int file) {
    console_.lineEnd();
    console_.write("Enter the meanings of the following function keys ");
    console_.lineEnd();
    console_.lineEnd();
    std::array<std::string, kFunctionKeys> meanings;
    for (int key = 1; key <= kFunctionKeys; ++key) {
        console_.writeNumber(key);
        console_.write(")");
        meanings[static_cast<std::size_t>(key - 1)] = console_.readLine();
    }
    // Written unchanged: quotes and commas inside a meaning are the reading program's concern.
    for (const std::string& meaning : meanings) console_.writeLine(file, "\"" + meaning + "\"");
}

}  // namespace tambri
