#pragma once

#include <string>

namespace tambri {

namespace FailureCode {
// DOS's "path not found": a name whose directory part is not a directory. Only the
// operating system can still raise it, since bare names carry no directory part.
constexpr int PathNotFound = 76;
}  // namespace FailureCode

// The failure code the PC would have raised for an operating-system error number. Errors
// that DOS had no word for become Device I/O error (57), which the program reports by number.
int failureCodeOfErrno(int error_number);

// A few words for a failure code, for the report that ends the program: "disk full".
std::string failureDescription(int code);

}  // namespace tambri
