/*
 * Writes a file whole through a temporary file in the target's folder. writeWholeFile refuses a
 * path with no file name, then builds a PendingFile, writes every byte into it and calls renameTo.
 * renameTo sets the mode, syncs, closes and renames the temporary over the target. The temporary
 * is named "." plus the target's name plus a mkstemp suffix. PendingFile's destructor closes the
 * descriptor and unlinks the temporary unless the rename succeeded, so a throw at any step removes
 * it and leaves the target untouched.
 */
#include "files/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace tambri {

namespace {

[[noreturn]] void fail(int error_number) { throw std::runtime_error(std::strerror(error_number)); }

// mkstemp creates the file for its owner only, which the finished file should not keep.
mode_t newFileMode() {
    // umask can only be read by setting it, so it is set to 0 and put back at once; a mask of 022
    // gives 0666 & ~022 = 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
}

// The temporary file, removed again unless it has become the target.
class PendingFile {
public:
    explicit PendingFile(const std::filesystem::path& target) {
        const std::filesystem::path directory = target.has_parent_path() ? target.parent_path() : ".";
        name_ = (directory / ("." + target.filename().string() + ".XXXXXX")).string();
        descriptor_ = ::mkstemp(name_.data());
        if (descriptor_ < 0) fail(errno);
    }
    ~PendingFile() {
        if (descriptor_ >= 0) ::close(descriptor_);
        if (!renamed_) ::unlink(name_.c_str());
    }
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    void write(std::string_view bytes) const {
        while (!bytes.empty()) {
            const ssize_t count = ::write(descriptor_, bytes.data(), bytes.size());
            if (count < 0 && errno == EINTR) continue;
            // A write that returns 0 bytes is reported as ENOSPC, so the loop cannot spin without
            // progress.
            if (count <= 0) fail(count < 0 ? errno : ENOSPC);
            bytes.remove_prefix(static_cast<std::size_t>(count));
        }
    }

    void renameTo(const std::filesystem::path& target) {
        if (::fchmod(descriptor_, newFileMode()) != 0 || ::fsync(descriptor_) != 0) fail(errno);
        const int closed = ::close(descriptor_);
        descriptor_ = -1;
        // descriptor_ is cleared before failing, so the destructor does not close it a second time
        // but still unlinks the unrenamed temporary.
        if (closed != 0) fail(errno);
        if (::rename(name_.c_str(), target.c_str()) != 0) fail(errno);
        renamed_ = true;
    }

private:
    std::string name_;
    int descriptor_ = -1;
    bool renamed_ = false;
};

}  // namespace

void writeWholeFile(const std::filesystem::path& path, std::string_view bytes) {
    // A path ending in a separator has an empty file name and names a folder.
    if (path.filename().empty()) fail(EISDIR);
    PendingFile pending(path);
    pending.write(bytes);
    pending.renameTo(path);
}

}  // namespace tambri
