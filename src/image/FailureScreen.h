#pragma once

#include "platform/Console.h"

namespace tambri {

// The report of a failure that no command of the image maker handled: the failure code and
// the reference number of the step that was running, then a wait for Enter. The caller
// restarts the program afterwards.
class FailureScreen {
public:
    explicit FailureScreen(Console& console) : console_(console) {}

    // Clears the screen in whatever mode is current.
    void show(int failureCode, int referenceNumber);

private:
    Console& console_;
};

}  // namespace tambri
