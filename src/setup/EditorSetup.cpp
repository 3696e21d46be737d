/*
 * Runs the editor setup screens in a fixed order (drive, line length, tab stops, colours) and
 * gathers the answers in one Settings value. It then asks for the package disk and writes the
 * answers as five lines of TMB.INI. The line length is asked before the tab stops because the
 * parser checks the stops against it. Each question repeats until its answer is accepted, and the
 * screen ends by throwing RestartRequest.
 */
#include "setup/EditorSetup.h"

#include "app/ColourChooser.h"
#include "platform/PrintedNumber.h"
#include "platform/ProgramFlow.h"
#include "setup/SetupSteps.h"
#include "setup/TabStopParser.h"

namespace tambri {

namespace {

constexpr int kDefaultLineLength_columns = 79;
constexpr int kMinLineLength_columns = 21;
constexpr int kMaxLineLength_columns = 79;
constexpr std::string_view kDefaultTabStops = "5;10;20;30;40;50";

}  // namespace

void EditorSetup::run() {
    Settings settings;
    settings.drive = askDrive();
    settings.lineLength_columns = askLineLength();
    settings.tabStopText = askTabStops(settings.lineLength_columns);
    chooseColours(settings);
    askForPackageDisk(console_, "TAMBRI disk should be in default drive. Press ENTER");
    writeSettingsFile(settings);
    throw RestartRequest{};
}

std::string EditorSetup::askDrive() {
    for (;;) {
        // A drive answer that is too long brings the whole screen back, heading included.
        console_.clearScreen();
        console_.locate(2, 30);
        console_.write("Setup for TAMBRI");
        console_.lineEnd();
        console_.lineEnd();
        if (auto drive = askStorageDrive(console_)) return *drive;
    }
}

int EditorSetup::askLineLength() {
    for (;;) {
        console_.write("Please enter your desired line length for the editor. The default");
        console_.lineEnd();
        console_.write("length is 79, minimum is 21 and maximum is 79 ");
        const int answer = console_.askNumber("");
        // An answer of 0 takes the default of 79; any other answer outside 21 to 79, such as 80 or
        // -5, asks again with the full prompt.
        const int length = answer == 0 ? kDefaultLineLength_columns : answer;
        if (length >= kMinLineLength_columns && length <= kMaxLineLength_columns) return length;
    }
}

std::string EditorSetup::askTabStops(int lineLength_columns) {
    TabStopParser parser(console_);
    for (;;) {
        // On the first pass this leaves an empty row; after a rejection it ends the row that
        // holds the echoed key.
        console_.lineEnd();
        console_.write("Please enter default tab stops for the editor by indicating");
        console_.lineEnd();
        console_.write("column numbers separated by semicolons ");
        console_.write(". The default is");
        console_.lineEnd();
        console_.write("5;10;20;30;40;50. Please enter your choice here :");
        std::string answer = console_.askText("");
        // The default text still goes through confirm, so it is checked against the chosen line
        // length like a typed answer.
        if (answer.empty()) answer = kDefaultTabStops;
        if (parser.confirm(answer, lineLength_columns)) return answer;
    }
}

void EditorSetup::chooseColours(Settings& settings) {
    console_.clearScreen();
    console_.write("Select the color choice for colors in EDITOR program:");
    console_.lineEnd();
    ColourChooser chooser(console_);
    chooser.showGrid();
    for (;;) {
        console_.setColours(7, 0);
        console_.lineEnd();
        console_.write("Choose the color combination for TEXT :");
        if (const auto pair = chooser.chooseByNumber()) {
            settings.text = *pair;
            break;
        }
    }
    // Unlike the text loop, this one writes its prompt without setting the colours or starting a
    // new line first.
    for (;;) {
        console_.write("Choose the color combination for HIGHLIGHTING :");
        if (const auto pair = chooser.chooseByNumber()) {
            settings.highlight = *pair;
            break;
        }
    }
}

void EditorSetup::writeSettingsFile(const Settings& settings) {
    // Unlike the authoring setup, this file is closed here before the restart, so it does not rely
    // on the restart to close it.
    console_.closeAllFiles();
    const int file = console_.openForWriting("TMB.INI");
    console_.writeLine(file, settings.drive);
    // printedNumber adds the leading and trailing blanks, so 79 is written as " 79 ".
    console_.writeLine(file, printedNumber(settings.lineLength_columns));
    console_.writeLine(file, settings.tabStopText);
    console_.writeLine(file, colourPairLine(settings.text));
    console_.writeLine(file, colourPairLine(settings.highlight));
    console_.close(file);
}

}  // namespace tambri
