#include "pc/DosFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <optional>
#include <system_error>

#include "files/ReplacingFile.h"
#include "pc/DosFileName.h"
#include "pc/Host.h"
#include "pc/OsFailureCodes.h"
#include "platform/Failure.h"
#include "platform/NumberItemReader.h"
#include "platform/NumericValue.h"

namespace tambri {

namespace {

constexpr std::size_t kMaxOpenFiles = 15;
// Reading goes through a buffer of this size, so memory stays the same however large the
// file is.
constexpr std::size_t kChunkBytes = 4096;

[[noreturn]] void failBecause(int code, std::string_view operation, std::string_view name, const std::string& reason) {
    throw Failure(code, "cannot " + std::string(operation) + " " + std::string(name) + ": " + reason);
}

[[noreturn]] void fail(int code, std::string_view operation, std::string_view name) {
    failBecause(code, operation, name, failureDescription(code));
}

// The PC's code for what the operating system refused, with the system's own reason.
[[noreturn]] void failFromErrno(int errorNumber, std::string_view operation, std::string_view name) {
    failBecause(failureCodeOfErrno(errorNumber), operation, name, std::generic_category().message(errorNumber));
}

// Something other than a plain file stands under the name: DOS could neither read nor replace it.
[[noreturn]] void failNotAPlainFile(mode_t mode, std::string_view operation, std::string_view name) {
    failBecause(FailureCode::PathFileAccessError,
                operation,
                name,
                S_ISDIR(mode) ? std::generic_category().message(EISDIR) : "not a plain file");
}

std::string checkedDosName(std::string_view name, std::string_view operation) {
    const std::optional<std::string> dosName = dosFileName(name);
    if (!dosName) fail(FailureCode::BadFileName, operation, "\"" + std::string(name) + "\"");
    return *dosName;
}

// The names in the directory that DOS could see, spelt as they are there.
std::vector<std::string> visibleEntries(const std::filesystem::path& directory, std::string_view operation,
                                        std::string_view name) {
    std::vector<std::string> entries;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(directory, error);
         !error && entry != std::filesystem::directory_iterator();
         entry.increment(error)) {
        std::string entryName = entry->path().filename().string();
        if (isDosVisible(entryName)) entries.push_back(std::move(entryName));
    }
    if (error) failFromErrno(error.value(), operation, name);
    return entries;
}

// The spelling in the directory of the file DOS calls `dosName`: an exact match first, then
// one that differs in case only; `dosName` itself when there is none, which is how a new
// file is created.
std::string spellingInDirectory(const std::filesystem::path& directory, const std::string& dosName,
                                std::string_view operation) {
    std::optional<std::string> found;
    for (std::string& entry : visibleEntries(directory, operation, dosName)) {
        if (entry == dosName) return entry;
        if (!found && dosFileName(entry) == dosName) found = std::move(entry);
    }
    return found.value_or(dosName);
}

}  // namespace

struct DosFiles::OpenFile {
    FileAccess access = FileAccess::Read;
    std::string name;                      // as DOS calls it, for notices and failure reports
    std::filesystem::path target;          // as the directory spells it
    std::optional<ReplacingFile> writing;  // a file being written
    int descriptor = -1;                   // a file being read
    bool broken = false;                   // a write failed: the file must not replace its target

    std::array<char, kChunkBytes> chunk{};
    std::size_t chunkLength = 0;
    std::size_t chunkPosition = 0;
    bool ended = false;

    // The next byte of a file being read, or -1 at its end.
    int peek() {
        if (chunkPosition == chunkLength) {
            if (ended) return -1;
            ssize_t length = 0;
            do {
                length = ::read(descriptor, chunk.data(), chunk.size());
            } while (length < 0 && errno == EINTR);
            if (length < 0) failFromErrno(errno, "read", name);
            if (length == 0) {
                ended = true;
                return -1;
            }
            chunkLength = static_cast<std::size_t>(length);
            chunkPosition = 0;
        }
        return static_cast<unsigned char>(chunk[chunkPosition]);
    }
    void advance() { ++chunkPosition; }
};

DosFiles::DosFiles(std::filesystem::path directory) : directory_(std::move(directory)) {
    files_.resize(kMaxOpenFiles);
    // A run that was killed while it wrote may have left a temporary; it is no file of DOS's.
    ReplacingFile::sweepLeftovers(directory_);
}

DosFiles::~DosFiles() {
    try {
        closeAll();
    } catch (const Failure&) {
        // Nothing is left to report to once the files go; a file that could not be finished
        // has left its target as it was.
    }
}

DosFiles::OpenFile& DosFiles::openFile(int file, std::string_view operation) const {
    if (file < 1 || file > static_cast<int>(files_.size()) || !files_[static_cast<std::size_t>(file - 1)]) {
        fail(FailureCode::BadFileNumber, operation, "file number " + std::to_string(file));
    }
    return *files_[static_cast<std::size_t>(file - 1)];
}

const std::string& DosFiles::nameOf(int file) const { return openFile(file, "name").name; }

int DosFiles::freeNumber(std::string_view operation, std::string_view name) const {
    const auto free = std::find(files_.begin(), files_.end(), nullptr);
    if (free == files_.end()) fail(FailureCode::TooManyFiles, operation, name);
    return static_cast<int>(free - files_.begin()) + 1;
}

int DosFiles::openForWriting(std::string_view name) {
    const std::string dosName = checkedDosName(name, "create");
    const int number = freeNumber("create", dosName);
    auto file = std::make_unique<OpenFile>();
    file->access = FileAccess::Write;
    file->name = dosName;
    const std::string spelling = spellingInDirectory(directory_, dosName, "create");
    file->target = directory_ / spelling;

    // Everything DOS would have refused when the file was opened is refused here, before
    // anything is written, and not later when the finished file is renamed into place.
    struct stat existing {};
    const bool exists = ::stat(file->target.c_str(), &existing) == 0;
    if (!exists && errno != ENOENT) failFromErrno(errno, "create", file->name);
    if (exists) {
        if (!S_ISREG(existing.st_mode)) failNotAPlainFile(existing.st_mode, "create", file->name);
        // The permission bits stand for DOS's read-only attribute; they are checked even
        // where the process (running as root) could write the file anyway.
        if ((existing.st_mode & 0222) == 0 || ::access(file->target.c_str(), W_OK) != 0) {
            fail(FailureCode::PermissionDenied, "create", file->name);
        }
    }

    try {
        file->writing.emplace(file->target, ReplacingFile::Target::DirectoryEntry);
    } catch (const std::system_error& error) {
        failFromErrno(error.code().value(), "create", file->name);
    }

    files_[static_cast<std::size_t>(number - 1)] = std::move(file);
    return number;
}

int DosFiles::openForReading(std::string_view name) {
    const std::string dosName = checkedDosName(name, "open");
    const int number = freeNumber("open", dosName);
    auto file = std::make_unique<OpenFile>();
    file->access = FileAccess::Read;
    file->name = dosName;
    file->target = directory_ / spellingInDirectory(directory_, dosName, "open");
    // Not blocking, so that a special file in the name's place (a pipe) cannot hang the
    // program before it is found not to be a plain file.
    file->descriptor = ::open(file->target.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (file->descriptor < 0) failFromErrno(errno, "open", file->name);
    struct stat status {};
    if (::fstat(file->descriptor, &status) != 0) {
        const int errorNumber = errno;
        ::close(file->descriptor);
        failFromErrno(errorNumber, "open", file->name);
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(file->descriptor);
        failNotAPlainFile(status.st_mode, "open", file->name);
    }
    files_[static_cast<std::size_t>(number - 1)] = std::move(file);
    return number;
}

void DosFiles::writeLine(int number, std::string_view line) {
    OpenFile& file = openFile(number, "write");
    if (file.access != FileAccess::Write) fail(FailureCode::BadFileMode, "write", file.name);
    // Each line goes to the file at once, so that a full disk shows at the line that did
    // not fit rather than at the close.
    try {
        file.writing->write(std::string(line) + "\r\n");
    } catch (const std::system_error& error) {
        file.broken = true;
        failFromErrno(error.code().value(), "write", file.name);
    }
}

std::int16_t DosFiles::readNumber(int number) {
    OpenFile& file = openFile(number, "read");
    if (file.access != FileAccess::Read) fail(FailureCode::BadFileMode, "read", file.name);

    const NumberItems::Result result = NumberItems::readNumber(file);
    if (result.failureCode != 0) fail(result.failureCode, "read", file.name);
    return result.value;
}

void DosFiles::finish(OpenFile& file) const {
    if (file.access == FileAccess::Read) {
        ::close(file.descriptor);
        return;
    }
    if (file.broken) {
        file.writing->abandon();
        return;
    }
    try {
        file.writing->commit();
    } catch (const ReplacingFile::RenameFailure& error) {
        failFromErrno(error.code().value(), "replace", file.name);
    } catch (const std::system_error& error) {
        failFromErrno(error.code().value(), "write", file.name);
    }
}

void DosFiles::close(int number) {
    openFile(number, "close");
    const std::unique_ptr<OpenFile> file = std::move(files_[static_cast<std::size_t>(number - 1)]);
    finish(*file);
}

void DosFiles::closeAll() {
    std::optional<Failure> first;
    for (std::unique_ptr<OpenFile>& slot : files_) {
        if (!slot) continue;
        const std::unique_ptr<OpenFile> file = std::move(slot);
        try {
            finish(*file);
        } catch (const Failure& failure) {
            if (!first) first = failure;
        }
    }
    if (first) throw *first;
}

std::vector<std::string> DosFiles::list(std::string_view pattern) const {
    std::vector<std::string> names;
    for (const std::string& entry : visibleEntries(directory_, "list", pattern)) {
        // Directories are found by name (so that writing over one is refused) but not listed.
        std::error_code error;
        if (!std::filesystem::is_regular_file(directory_ / entry, error)) continue;
        std::string dosName = dosFileName(entry).value_or(entry);
        if (matchesDosPattern(dosName, pattern)) names.push_back(std::move(dosName));
    }
    std::sort(names.begin(), names.end(), [](const std::string& left, const std::string& right) {
        return listingForm(left) < listingForm(right);
    });
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

}  // namespace tambri
