#pragma once

#include <stdexcept>
#include <string>

namespace tambri {

// The PC's numeric failure codes. The program shows them as numbers, so they keep the
// values the original platform gave them.
namespace FailureCode {
enum : int {
    IllegalFunctionCall = 5,  // a drawing or block outside the screen, a bad argument
    Overflow = 6,             // a number that does not fit 16 bits
    SubscriptOutOfRange = 9,  // an index outside a table
    TypeMismatch = 13,        // text where a number was expected
    BadFileNumber = 52,
    FileNotFound = 53,  // also: a directory listing with no match
    BadFileMode = 54,
    DeviceIoError = 57,
    DiskFull = 61,
    InputPastEnd = 62,  // a file ended before the number asked for
    BadFileName = 64,
    TooManyFiles = 67,
    PermissionDenied = 70,  // write-protected or read-only
    DiskNotReady = 71,
    DiskMediaError = 72,
    PathFileAccessError = 75,  // the name is a directory, or may not be replaced
    // "Path not found": a name whose directory part is not a directory. Only the operating
    // system can still raise it, since bare names carry no directory part.
    PathNotFound = 76,
};
}  // namespace FailureCode

// A few words for a failure code, for a report that ends the program: "disk full".
std::string failureDescription(int code);

// A failure raised by a platform service. It unwinds to whatever failure handling is in
// force: the failure screen inside the image maker, a command's own handling, or the top of
// the program, which ends with a report.
class Failure : public std::runtime_error {
public:
    explicit Failure(int code, const std::string& detail = {})
        : std::runtime_error(detail.empty() ? "failure " + std::to_string(code) : detail), code_(code) {}

    int code() const { return code_; }

private:
    int code_;
};

}  // namespace tambri
