#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tambri {

// The PC's numeric failure codes. The program shows them as numbers, so they keep the PC's
// values. Each has its row in kFailureCodeTexts below.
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

// What each code is called: a few words for a report that ends the program ("disk full"), and
// the message the image maker shows between "*** " and " ***" when Save or Get cannot open
// its file (empty where that command has none).
struct FailureCodeText {
    int code;
    std::string_view description;
    std::string_view saveMessage;
    std::string_view getMessage;
};

inline constexpr FailureCodeText kFailureCodeTexts[] = {
    {FailureCode::IllegalFunctionCall, "illegal function call", {}, {}},
    {FailureCode::Overflow, "number too large", {}, {}},
    {FailureCode::SubscriptOutOfRange, "subscript out of range", {}, {}},
    {FailureCode::TypeMismatch, "not a number", {}, {}},
    // A name with a path separator or a drive is refused by the file service as a bad file
    // name, so Get says so too rather than showing a number.
    {FailureCode::BadFileNumber, "file not open", "BAD FILE NAME", "BAD FILE NAME"},
    {FailureCode::FileNotFound, "file not found", {}, "FILE NOT FOUND"},
    {FailureCode::BadFileMode, "bad file mode", {}, {}},
    {FailureCode::DeviceIoError, "device I/O error", {}, {}},
    {FailureCode::DiskFull, "disk full", "DISK FULL", {}},
    {FailureCode::InputPastEnd, "input past end of file", {}, {}},
    {FailureCode::BadFileName, "bad file name", "BAD FILE NAME", "BAD FILE NAME"},
    {FailureCode::TooManyFiles, "too many files", "TOO MANY FILES", {}},
    {FailureCode::PermissionDenied, "write-protected or read-only", "DISK WRITE PROTECTED", {}},
    {FailureCode::DiskNotReady, "disk not ready", "DISK NOT READY", "DISK NOT READY"},
    {FailureCode::DiskMediaError, "disk media error", "DISK MEDIA ERROR", {}},
    {FailureCode::PathFileAccessError, "path/file access error", {}, {}},
    {FailureCode::PathNotFound, "path not found", {}, {}},
};

// The row of `code`, if it has one.
std::optional<FailureCodeText> failureCodeText(int code);

// A few words for a failure code: its row's description, or "failure N" for a code with none.
std::string failureDescription(int code);

// A failure raised by a platform service. It unwinds to whatever failure handling is in
// force: the failure screen inside the image maker, a command's own handling, or the top of
// the program, which ends with a report.
class Failure : public std::runtime_error {
public:
    explicit Failure(int code, const std::string& detail = {})
        : std::runtime_error(detail.empty() ? "failure " + std::to_string(code) : detail),
          code_(code),
          hasDetail_(!detail.empty()) {}

    int code() const { return code_; }
    // What went wrong, in more words than the code; empty when it was raised without.
    std::string detail() const { return hasDetail_ ? what() : std::string(); }

private:
    int code_;
    bool hasDetail_;
};

}  // namespace tambri
