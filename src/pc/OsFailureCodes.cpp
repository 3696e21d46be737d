/*
 * Translates an errno value into the emulated PC's failure code by a linear search of a fixed
 * table.
 */
#include "pc/OsFailureCodes.h"

#include <algorithm>
#include <cerrno>
#include <iterator>

#include "platform/Failure.h"

namespace tambri {

namespace {

struct OsFailure {
    // Each row pairs one errno constant with the code it maps to, and several errors may share a
    // code: ENOSPC, EDQUOT and EFBIG all become DiskFull.
    int errorNumber;
    int failureCode;
};

// Anything else is a device I/O error.
constexpr OsFailure kOsFailures[] = {
    {ENOENT, FailureCode::FileNotFound},
    {ENOSPC, FailureCode::DiskFull},
    {EDQUOT, FailureCode::DiskFull},
    {EFBIG, FailureCode::DiskFull},
    {EMFILE, FailureCode::TooManyFiles},
    {ENFILE, FailureCode::TooManyFiles},
    {EACCES, FailureCode::PermissionDenied},
    {EPERM, FailureCode::PermissionDenied},
    {EROFS, FailureCode::PermissionDenied},
    {ETXTBSY, FailureCode::PermissionDenied},
    {EIO, FailureCode::DiskMediaError},
    {EISDIR, FailureCode::PathFileAccessError},
    {ENOTDIR, FailureCode::PathNotFound},
    {ENAMETOOLONG, FailureCode::BadFileName},
    {EINVAL, FailureCode::BadFileName},
    {EILSEQ, FailureCode::BadFileName},
};

}  // namespace

int failureCodeOfErrno(int errorNumber) {
    const auto* const row =
        std::find_if(std::begin(kOsFailures), std::end(kOsFailures), [errorNumber](const OsFailure& failure) {
            return failure.errorNumber == errorNumber;
        });
    // Zero, or any number not listed, yields DeviceIoError.
    return row == std::end(kOsFailures) ? FailureCode::DeviceIoError : row->failureCode;
}

}  // namespace tambri
