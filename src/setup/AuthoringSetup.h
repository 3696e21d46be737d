#pragma once

#include <string>

#include "platform/Console.h"

namespace tambri {

// Menu choice 3: asks for the authoring program's settings and writes "ZORUZA.INI". Ends by
// a restart.
class AuthoringSetup {
public:
    explicit AuthoringSetup(Console& console) : console_(console) {}
    void run();

private:
    static constexpr int kFunctionKeys = 8;

    std::string askDrive();
    // Waits for Y or N, ignoring other keys; true for Y.
    bool wantsFunctionKeyMeanings();
    void writeFunctionKeyMeanings(int file);

    Console& console_;
};

}  // namespace tambri
