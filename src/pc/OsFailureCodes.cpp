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

}  // namespace tambri
