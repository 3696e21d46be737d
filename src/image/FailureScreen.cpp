#include "image/FailureScreen.h"

namespace tambri {

void FailureScreen::show(int failureCode, int referenceNumber) {
    console_.clearScreen();
    console_.locate(10, 1);
    console_.write("ERROR DETECTED --- NUMBER;");
    console_.writeNumber(failureCode);
    console_.lineEnd();
    console_.lineEnd();
    console_.write("REFERENCE NUMBER ");
    console_.writeNumber(referenceNumber);
    console_.lineEnd();
    console_.write("Please press ENTER");
    // Any answer will do: the report only waits until it has been read.
    static_cast<void>(console_.askText(""));
}

}  // namespace tambri
