#include "image/FailureScreen.h"

namespace tambri {

void FailureScreen::show(int failure_code, int reference_number) {
    console_.clearScreen();
    console_.locate(10, 1);
    console_.write("ERROR DETECTED --- NUMBER;");
    console_.writeNumber(failure_code);
    console_.lineEnd();
    console_.lineEnd();
    console_.write("REFERENCE NUMBER ");
    console_.writeNumber(reference_number);
    console_.lineEnd();
    console_.write("Please press ENTER");
    // Any answer will do: the report only waits until it has been read.
    static_cast<void>(console_.askText(""));
}

}  // namespace tambri
