#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tambri {

class ReplacingFile;

// One directory of the real machine as DOS shows it: only names DOS could have made are seen
// (pc/DosFileName), a name is found without regard to case, a new file is created in
// capitals, the listing is in DOS's order, and a file is replaced whole or not at all, keeping
// its permissions (files/ReplacingFile). The program's own files and the page's file panel
// both see the directory through this one view.
//
// Failures are thrown as Failure with the PC's code and the operating system's own reason:
// "cannot create TMB.INI: Is a directory".
class DosDirectory {
public:
    struct Entry {
        std::string name;     // as the directory spells it
        std::string dosName;  // as DOS calls it: HOUSE.IMG
        std::uintmax_t size_bytes = 0;
    };

    explicit DosDirectory(std::filesystem::path directory);

    const std::filesystem::path& path() const { return directory_; }

    // The DOS name of a typed name (HOUSE.IMG for "house.img"). Fails with BadFileName, naming
    // `operation` ("create", "open").
    static std::string dosNameOf(std::string_view name, std::string_view operation);

    // The plain files DOS sees, in the order of a DOS listing; those matching `pattern` (such
    // as "*.IMG") when one is given.
    std::vector<Entry> files(std::string_view pattern = {}) const;

    // Where the file DOS calls `dosName` is, or would be created: an entry spelt exactly so
    // first, then one that differs in case only, else `dosName` itself. Directories count, so
    // that writing over one is refused.
    std::filesystem::path placeOf(const std::string& dosName, std::string_view operation) const;

    // A file to replace the one DOS calls `dosName`, refused as DOS refused it when opened: a
    // directory or other non-file in its place (PathFileAccessError), a read-only file
    // (PermissionDenied).
    [[nodiscard]] std::unique_ptr<ReplacingFile> replace(const std::string& dosName) const;

    // A descriptor to read the plain file DOS calls `dosName` (the caller closes it). Fails as
    // DOS failed to open it: FileNotFound, or PathFileAccessError for a directory or other
    // non-file in its place.
    [[nodiscard]] int openForReading(const std::string& dosName) const;

    // Removes a plain file DOS sees. Fails with FileNotFound where there is none.
    void remove(const std::string& dosName) const;

private:
    std::filesystem::path directory_;
};

// A failure of the file named `name` while it was `operation` ("create", "read"), from the
// operating system's error number: the PC's code for it and the system's own reason.
[[noreturn]] void failFromErrno(int errorNumber, std::string_view operation, std::string_view name);
// The same for a failure the PC raises itself, in its own words.
[[noreturn]] void failWithCode(int code, std::string_view operation, std::string_view name);

}  // namespace tambri
