#pragma once

#include <string>

#include "platform/Failure.h"

namespace tambri {

// The failure code the PC would have raised for an operating-system error number. Errors
// that DOS had no word for become Device I/O error (57), which the program reports by number.
[[nodiscard]] int failureCodeOfErrno(int errorNumber);

}  // namespace tambri
