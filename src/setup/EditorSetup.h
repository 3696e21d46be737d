#pragma once

#include "platform/Console.h"

namespace tambri {

// Menu choice 2: asks for the editor's settings and writes "TMB.INI". Ends by a restart.
class EditorSetup {
public:
    explicit EditorSetup(Console& console) : console_(console) {}
    void run();

private:
    Console& console_;
};

}  // namespace tambri
