#include "pc/OsFailureCodes.h"

#include <cerrno>

#include "platform/Failure.h"

namespace tambri {

int failureCodeOfErrno(int errorNumber) {
    switch (errorNumber) {
    case ENOENT:
        return FailureCode::FileNotFound;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return FailureCode::DiskFull;
    case EMFILE:
    case ENFILE:
        return FailureCode::TooManyFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
        return FailureCode::PermissionDenied;
    case EIO:
        return FailureCode::DiskMediaError;
    case EISDIR:
        return FailureCode::PathFileAccessError;
    case ENOTDIR:
        return FailureCode::PathNotFound;
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ:
        return FailureCode::BadFileName;
    default:
        return FailureCode::DeviceIoError;
    }
}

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
