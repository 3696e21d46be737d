#include "pc/DosDirectory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <system_error>

#include "files/ReplacingFile.h"
#include "pc/DosFileName.h"
#include "pc/OsFailureCodes.h"
#include "platform/Failure.h"

namespace tambri {

namespace {

[[noreturn]] void failBecause(int code, std::string_view operation, std::string_view name, const std::string& reason) {
    throw Failure(code, "cannot " + std::string(operation) + " " + std::string(name) + ": " + reason);
}

// Something other than a plain file stands under the name: DOS could neither read nor replace it.
[[noreturn]] void failNotAPlainFile(bool directory, std::string_view operation, std::string_view name) {
    failBecause(FailureCode::PathFileAccessError,
                operation,
                name,
                directory ? std::generic_category().message(EISDIR) : "not a plain file");
}

// The names in the directory that DOS could see, spelt as they are there.
std::vector<std::string> visibleNames(const std::filesystem::path& directory, std::string_view operation,
                                      std::string_view name) {
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(directory, error);
         !error && entry != std::filesystem::directory_iterator();
         entry.increment(error)) {
        std::string entryName = entry->path().filename().string();
        if (isDosVisible(entryName)) names.push_back(std::move(entryName));
    }
    if (error) failFromErrno(error.value(), operation, name);
    return names;
}

}  // namespace

void failFromErrno(int errorNumber, std::string_view operation, std::string_view name) {
    failBecause(failureCodeOfErrno(errorNumber), operation, name, std::generic_category().message(errorNumber));
}

void failWithCode(int code, std::string_view operation, std::string_view name) {
    failBecause(code, operation, name, failureDescription(code));
}

DosDirectory::DosDirectory(std::filesystem::path directory) : directory_(std::move(directory)) {}

std::string DosDirectory::dosNameOf(std::string_view name, std::string_view operation) {
    const std::optional<std::string> dosName = dosFileName(name);
    if (!dosName) failWithCode(FailureCode::BadFileName, operation, "\"" + std::string(name) + "\"");
    return *dosName;
}

std::vector<DosDirectory::Entry> DosDirectory::files(std::string_view pattern) const {
    std::vector<Entry> entries;
    for (std::string& name :
         visibleNames(directory_, "list", pattern.empty() ? std::string_view("the files") : pattern)) {
        // Directories are found by name (so that writing over one is refused) but not listed.
        std::error_code error;
        const std::filesystem::path path = directory_ / name;
        if (!std::filesystem::is_regular_file(path, error)) continue;
        std::string dosName = dosFileName(name).value_or(name);
        if (!pattern.empty() && !matchesDosPattern(dosName, pattern)) continue;
        const std::uintmax_t size = std::filesystem::file_size(path, error);
        entries.push_back({std::move(name), std::move(dosName), error ? 0 : size});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& left, const Entry& right) {
        return listingForm(left.dosName) < listingForm(right.dosName);
    });
    // Two spellings of one DOS name: DOS shows it once.
    entries.erase(std::unique(entries.begin(),
                              entries.end(),
                              [](const Entry& left, const Entry& right) { return left.dosName == right.dosName; }),
                  entries.end());
    return entries;
}

std::filesystem::path DosDirectory::placeOf(const std::string& dosName, std::string_view operation) const {
    std::optional<std::string> found;
    for (std::string& name : visibleNames(directory_, operation, dosName)) {
        if (name == dosName) return directory_ / name;
        if (!found && dosFileName(name) == dosName) found = std::move(name);
    }
    return directory_ / found.value_or(dosName);
}

std::unique_ptr<ReplacingFile> DosDirectory::replace(const std::string& dosName) const {
    const std::filesystem::path target = placeOf(dosName, "create");
    // Everything DOS would have refused when the file was opened is refused here, before
    // anything is written, and not later when the finished file is renamed into place.
    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (!exists && errno != ENOENT) failFromErrno(errno, "create", dosName);
    if (exists) {
        if (!S_ISREG(existing.st_mode)) failNotAPlainFile(S_ISDIR(existing.st_mode), "create", dosName);
        // The permission bits stand for DOS's read-only attribute; they are checked even
        // where the process (running as root) could write the file anyway.
        if ((existing.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0) {
            failWithCode(FailureCode::PermissionDenied, "create", dosName);
        }
    }
    try {
        return std::make_unique<ReplacingFile>(target, ReplacingFile::Target::DirectoryEntry);
    } catch (const std::system_error& error) {
        failFromErrno(error.code().value(), "create", dosName);
    }
}

int DosDirectory::openForReading(const std::string& dosName) const {
    const std::filesystem::path target = placeOf(dosName, "open");
    // Not blocking, so that a special file in the name's place (a pipe) cannot hang the
    // program before it is found not to be a plain file.
    const int descriptor = ::open(target.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) failFromErrno(errno, "open", dosName);
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) {
        const int errorNumber = errno;
        ::close(descriptor);
        failFromErrno(errorNumber, "open", dosName);
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(descriptor);
        failNotAPlainFile(S_ISDIR(status.st_mode), "open", dosName);
    }
    return descriptor;
}

void DosDirectory::remove(const std::string& dosName) const {
    const std::filesystem::path target = placeOf(dosName, "delete");
    std::error_code error;
    if (!std::filesystem::is_regular_file(target, error)) {
        failBecause(FailureCode::FileNotFound, "delete", dosName, std::generic_category().message(ENOENT));
    }
    if (!std::filesystem::remove(target, error)) failFromErrno(error ? error.value() : ENOENT, "delete", dosName);
}

}  // namespace tambri
