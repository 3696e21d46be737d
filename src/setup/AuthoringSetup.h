#pragma once

#include "platform/Console.h"

namespace tambri {

// Menu choice 3: asks for the authoring program's settings and writes "ZORUZA.INI". Ends by
// a restart.
class AuthoringSetup {
public:
    explicit AuthoringSetup(Console& console) : console_(console) {}
    void run();

private:
    Console& console_;
};

}  // namespace tambri
