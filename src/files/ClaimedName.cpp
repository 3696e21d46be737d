/*
 * Claims a name by creating the file with O_EXCL, which fails if the file already exists, and
 * releases it by removing the file, ignoring errors.
 */
#include "files/ClaimedName.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace tambri {

bool claimName(const std::filesystem::path& path) {
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        // Only an existing file counts as taken; any other error throws.
        if (errno == EEXIST) return false;
        throw std::system_error(errno, std::generic_category());
    }
    ::close(descriptor);
    return true;
}

void releaseName(const std::filesystem::path& path) noexcept {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

}  // namespace tambri
