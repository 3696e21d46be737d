#include "platform/Failure.h"

namespace tambri {

std::string failureDescription(int code) {
    switch (code) {
    case FailureCode::Overflow:
        return "number too large";
    case FailureCode::TypeMismatch:
        return "not a number";
    case FailureCode::BadFileNumber:
        return "file not open";
    case FailureCode::FileNotFound:
        return "file not found";
    case FailureCode::DeviceIoError:
        return "device I/O error";
    case FailureCode::DiskFull:
        return "disk full";
    case FailureCode::InputPastEnd:
        return "input past end of file";
    case FailureCode::BadFileName:
        return "bad file name";
    case FailureCode::TooManyFiles:
        return "too many files";
    case FailureCode::PermissionDenied:
        return "write-protected or read-only";
    case FailureCode::DiskNotReady:
        return "disk not ready";
    case FailureCode::DiskMediaError:
        return "disk media error";
    case FailureCode::PathFileAccessError:
        return "path/file access error";
    case FailureCode::PathNotFound:
        return "path not found";
    default:
        return "failure " + std::to_string(code);
    }
}

}  // namespace tambri
