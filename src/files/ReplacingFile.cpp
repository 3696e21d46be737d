#include "files/ReplacingFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string>
#include <system_error>

namespace tambri {

namespace {

[[noreturn]] void fail(int errorNumber) { throw std::system_error(errorNumber, std::generic_category()); }

std::filesystem::path directoryOf(const std::filesystem::path& target) {
    return target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
}

// A name beside the target that no DOS listing shows (it has no base) and that says which file
// it will become: ".TMB.INI.x8Kq2ZaP".
std::filesystem::path temporaryNameFor(const std::filesystem::path& target) {
    static std::mt19937 generator{std::random_device{}()};
    static constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::uniform_int_distribution<std::size_t> pick(0, kLetters.size() - 1);
    std::string name = "." + target.filename().string() + ".";
    for (int letter = 0; letter < 8; ++letter) name += kLetters[pick(generator)];
    return directoryOf(target) / name;
}

// The rename must reach the disk too, or a power cut could bring the old file back.
void syncDirectory(const std::filesystem::path& directory) {
    const int descriptor = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    (void)::fsync(descriptor);
    ::close(descriptor);
}

}  // namespace

ReplacingFile::ReplacingFile(const std::filesystem::path& target, Target kind) : target_(target) {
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
    constexpr int kAttempts = 100;
    for (int attempt = 0; attempt < kAttempts && descriptor_ < 0; ++attempt) {
        temporary_ = temporaryNameFor(target_);
        descriptor_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor_ < 0 && errno != EEXIST) fail(errno);
    }
    if (descriptor_ < 0) fail(EEXIST);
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
    int errorNumber = writeError_;
    if (inPlace_) {
        // A terminal or a pipe cannot be synced; only the close can still fail.
        if (::close(descriptor_) != 0 && errorNumber == 0) errorNumber = errno;
        descriptor_ = -1;
        if (errorNumber != 0) fail(errorNumber);
        return;
    }
    if (errorNumber == 0 && ::fsync(descriptor_) != 0) errorNumber = errno;
    if (::close(descriptor_) != 0 && errorNumber == 0) errorNumber = errno;
    descriptor_ = -1;
    if (errorNumber != 0) {
        ::unlink(temporary_.c_str());
        fail(errorNumber);
    }
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
        errorNumber = errno;
        ::unlink(temporary_.c_str());
        throw RenameFailure(errorNumber, std::generic_category());
    }
    syncDirectory(directoryOf(target_));
}

void ReplacingFile::abandon() noexcept {
    if (descriptor_ < 0) return;
    ::close(descriptor_);
    descriptor_ = -1;
    if (!inPlace_) ::unlink(temporary_.c_str());
}

void ReplacingFile::writeWhole(const std::filesystem::path& target, std::string_view bytes) {
    ReplacingFile file(target);
    file.write(bytes);
    file.commit();
}

}  // namespace tambri
