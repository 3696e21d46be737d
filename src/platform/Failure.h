#pragma once

#include <string>
#include <stdexcept>

namespace tambri {

// The PC's numeric failure codes. The program shows them as numbers, so they keep the
// values the original platform gave them.
namespace FailureCode {
constexpr int IllegalFunctionCall = 5;  // a drawing or block outside the screen, a bad argument
constexpr int Overflow = 6;             // a number that does not fit 16 bits
constexpr int SubscriptOutOfRange = 9;  // an index outside a table
constexpr int TypeMismatch = 13;        // text where a number was expected
constexpr int BadFileNumber = 52;
constexpr int FileNotFound = 53;        // also: a directory listing with no match
constexpr int BadFileMode = 54;
constexpr int DeviceIoError = 57;
constexpr int DiskFull = 61;
constexpr int InputPastEnd = 62;        // a file ended before the number asked for
constexpr int BadFileName = 64;
constexpr int TooManyFiles = 67;
constexpr int PermissionDenied = 70;    // write-protected or read-only
constexpr int DiskNotReady = 71;
constexpr int DiskMediaError = 72;
constexpr int PathFileAccessError = 75; // the name is a directory, or may not be replaced
// "Path not found": a name whose directory part is not a directory. Only the operating
// system can still raise it, since bare names carry no directory part.
constexpr int PathNotFound = 76;
}  // namespace FailureCode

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
