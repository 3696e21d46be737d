#include "pc/DosFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <optional>
#include <system_error>

#include "files/ReplacingFile.h"
#include "pc/Host.h"
#include "platform/Failure.h"
#include "platform/NumberItemReader.h"
#include "platform/NumericValue.h"

namespace tambri {

namespace {

constexpr std::size_t kMaxOpenFiles = 15;
// Reading goes through a buffer of this size, so memory stays the same however large the
// file is.
constexpr std::size_t kChunkBytes = 4096;

}  // namespace

struct DosFiles::OpenFile {
    FileAccess access = FileAccess::Read;
    std::string name;                        // as DOS calls it, for notices and failure reports
    std::unique_ptr<ReplacingFile> writing;  // a file being written
    int descriptor = -1;                     // a file being read
    bool broken = false;                     // a write failed: the file must not replace its target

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
    ReplacingFile::sweepLeftovers(directory_.path());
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
        failWithCode(FailureCode::BadFileNumber, operation, "file number " + std::to_string(file));
    }
    return *files_[static_cast<std::size_t>(file - 1)];
}

const std::string& DosFiles::nameOf(int file) const { return openFile(file, "name").name; }

int DosFiles::freeNumber(std::string_view operation, std::string_view name) const {
    const auto free = std::find(files_.begin(), files_.end(), nullptr);
    if (free == files_.end()) failWithCode(FailureCode::TooManyFiles, operation, name);
    return static_cast<int>(free - files_.begin()) + 1;
}

int DosFiles::openForWriting(std::string_view name) {
    const std::string dosName = DosDirectory::dosNameOf(name, "create");
    const int number = freeNumber("create", dosName);
    auto file = std::make_unique<OpenFile>();
    file->access = FileAccess::Write;
    file->name = dosName;
    file->writing = directory_.replace(dosName);
    files_[static_cast<std::size_t>(number - 1)] = std::move(file);
    return number;
}

int DosFiles::openForReading(std::string_view name) {
    const std::string dosName = DosDirectory::dosNameOf(name, "open");
    const int number = freeNumber("open", dosName);
    auto file = std::make_unique<OpenFile>();
    file->access = FileAccess::Read;
    file->name = dosName;
    file->descriptor = directory_.openForReading(dosName);
    files_[static_cast<std::size_t>(number - 1)] = std::move(file);
    return number;
}

void DosFiles::writeLine(int number, std::string_view line) {
    OpenFile& file = openFile(number, "write");
    if (file.access != FileAccess::Write) failWithCode(FailureCode::BadFileMode, "write", file.name);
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
    if (file.access != FileAccess::Read) failWithCode(FailureCode::BadFileMode, "read", file.name);

    const NumberItems::Result result = NumberItems::readNumber(file);
    if (result.failureCode != 0) failWithCode(result.failureCode, "read", file.name);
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
    for (DosDirectory::Entry& entry : directory_.files(pattern)) names.push_back(std::move(entry.dosName));
    return names;
}

}  // namespace tambri
