#pragma once

#include <string>

#include "app/ColourTable.h"
#include "platform/Console.h"

namespace tambri {

// Menu choice 2: asks for the editor's settings and writes "TMB.INI". Ends by a restart.
class EditorSetup {
public:
    explicit EditorSetup(Console& console) : console_(console) {}
    void run();

private:
    // What the settings file receives.
    struct Settings {
        std::string drive;
        int lineLength_columns = 0;
        std::string tabStopText;  // as answered, refused columns included
        ColourPair text;
        ColourPair highlight;
    };

    std::string askDrive();
    int askLineLength();
    std::string askTabStops(int lineLength_columns);
    void chooseColours(Settings& settings);
    void writeSettingsFile(const Settings& settings);

    Console& console_;
};

}  // namespace tambri
