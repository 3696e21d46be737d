#include "files/ReplacingFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string>
#include <system_error>
#include <utility>

namespace tambri {

namespace {

// What marks a temporary as this program's, after the target's name: ".TMB.INI.tambri-x8Kq2ZaP".
constexpr std::string_view kMarker = ".tambri-";
constexpr std::size_t kRandomLetters = 8;
constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

[[noreturn]] void fail(int errorNumber) { throw std::system_error(errorNumber, std::generic_category()); }

std::filesystem::path directoryOf(const std::filesystem::path& target) {
    return target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
}

// A name beside the target that no DOS listing shows (it has no base), that says which file it
// will become and whose it is.
std::filesystem::path temporaryNameFor(const std::filesystem::path& target) {
    static std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, kLetters.size() - 1);
    std::string name = "." + target.filename().string() + std::string(kMarker);
    for (std::size_t letter = 0; letter < kRandomLetters; ++letter) name += kLetters[pick(generator)];
    return directoryOf(target) / name;
}

bool isTemporaryName(const std::string& name) {
    const std::size_t marker = name.rfind(kMarker);
    if (name.size() < 2 || name[0] != '.' || marker == std::string::npos || marker < 2) return false;
    if (name.size() - marker - kMarker.size() != kRandomLetters) return false;
    return name.find_first_not_of(kLetters, marker + kMarker.size()) == std::string::npos;
}

// The rename must reach the disk too, or a power cut could bring the old file back.
void syncDirectory(const std::filesystem::path& directory) {
    const int descriptor = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    (void)::fsync(descriptor);
    ::close(descriptor);
}

// A file with no name in `directory`, which vanishes by itself if the program ends before it
// is given one; -1 where the file system cannot make one (or cannot name one later).
int namelessFileIn(const std::filesystem::path& directory) {
#ifdef O_TMPFILE
    if (::access("/proc/self/fd", F_OK) != 0) return -1;
    return ::open(directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
#else
    (void)directory;
    return -1;
#endif
}

}  // namespace

ReplacingFile::ReplacingFile(std::filesystem::path target, Target kind) : target_(std::move(target)) {
    if (target_.filename().empty()) fail(EISDIR);
    struct stat entry {};
    if (kind == Target::NamedOutput && ::lstat(target_.c_str(), &entry) == 0) {
        struct stat named {};
        const bool isDirectory = ::stat(target_.c_str(), &named) == 0 && S_ISDIR(named.st_mode);
        if (!isDirectory && !S_ISREG(entry.st_mode)) {
            descriptor_ = ::open(target_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
            if (descriptor_ < 0) fail(errno);
            inPlace_ = true;
            return;
        }
    }
    descriptor_ = namelessFileIn(directoryOf(target_));
    nameless_ = descriptor_ >= 0;
    constexpr int kAttempts = 100;
    for (int attempt = 0; attempt < kAttempts && descriptor_ < 0; ++attempt) {
        temporary_ = temporaryNameFor(target_);
        descriptor_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor_ < 0 && errno != EEXIST) fail(errno);
    }
    if (descriptor_ < 0) fail(EEXIST);
    // The lock tells sweepLeftovers that the temporary, once it has a name, is in use.
    (void)::flock(descriptor_, LOCK_EX | LOCK_NB);
    struct stat existing {};
    if (kind == Target::DirectoryEntry && ::stat(target_.c_str(), &existing) == 0) {
        (void)::fchmod(descriptor_, existing.st_mode & 07777);
    }
}

ReplacingFile::~ReplacingFile() { abandon(); }

void ReplacingFile::write(std::string_view bytes) {
    if (descriptor_ < 0) fail(EBADF);
    while (!bytes.empty()) {
        const ssize_t count = ::write(descriptor_, bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) {
            writeError_ = count < 0 ? errno : ENOSPC;
            fail(writeError_);
        }
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
}

void ReplacingFile::commit() {
    if (descriptor_ < 0) fail(EBADF);
    if (inPlace_) {
        // A terminal or a pipe cannot be synced; only the close can still fail.
        const bool closed = ::close(descriptor_) == 0;
        descriptor_ = -1;
        if (writeError_ != 0) fail(writeError_);
        if (!closed) fail(errno);
        return;
    }
    int errorNumber = writeError_;
    if (errorNumber == 0 && ::fsync(descriptor_) != 0) errorNumber = errno;
    if (errorNumber != 0) {
        abandon();
        fail(errorNumber);
    }
    // Named (where it has no name yet) and renamed while still open and locked, so that no
    // sweep takes the named temporary for one left behind.
    if (nameless_) errorNumber = giveName();
    if (errorNumber == 0 && ::rename(temporary_.c_str(), target_.c_str()) != 0) errorNumber = errno;
    if (errorNumber != 0) {
        abandon();
        throw RenameFailure(errorNumber, std::generic_category());
    }
    const bool closed = ::close(descriptor_) == 0;
    const int closeError = errno;
    descriptor_ = -1;
    syncDirectory(directoryOf(target_));
    if (!closed) fail(closeError);
}

int ReplacingFile::giveName() {
    // Only now, complete and synced, does the file get a name, and only for as long as the
    // rename that follows takes.
    const std::string self = "/proc/self/fd/" + std::to_string(descriptor_);
    constexpr int kAttempts = 100;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        temporary_ = temporaryNameFor(target_);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temporary_.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
        if (errno != EEXIST) {
            const int errorNumber = errno;
            temporary_.clear();
            return errorNumber;
        }
    }
    temporary_.clear();
    return EEXIST;
}

void ReplacingFile::abandon() noexcept {
    if (descriptor_ < 0) return;
    ::close(descriptor_);
    descriptor_ = -1;
    if (!inPlace_ && !temporary_.empty()) ::unlink(temporary_.c_str());
}

void ReplacingFile::writeWhole(const std::filesystem::path& target, std::string_view bytes) {
    ReplacingFile file(target);
    file.write(bytes);
    file.commit();
}

void ReplacingFile::sweepLeftovers(const std::filesystem::path& directory) {
    std::error_code error;
    for (std::filesystem::directory_iterator entry(directory, error);
         !error && entry != std::filesystem::directory_iterator();
         entry.increment(error)) {
        const std::filesystem::path path = entry->path();
        if (!isTemporaryName(path.filename().string())) continue;
        const int descriptor = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (descriptor < 0) continue;
        struct stat status {};
        // A temporary whose writer still holds it is locked; one nobody holds was left behind.
        if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) &&
            ::flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
            ::unlink(path.c_str());
        }
        ::close(descriptor);
    }
}

}  // namespace tambri
