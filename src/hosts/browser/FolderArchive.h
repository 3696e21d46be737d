#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/browser/FolderFiles.h"

namespace tambri {

// Every file of the folder in one zip ("Download all"), and such a zip taken back ("Restore"),
// read and written by zlib's minizip. A zip is taken back under the rules of an upload: each
// file under its DOS name and no larger than an upload may be; and it is taken whole or not at
// all, so a zip with one file the folder cannot take puts none of them there.
class FolderArchive {
public:
    // As many files as the root directory of a DOS hard disk held.
    static constexpr std::size_t kMostFiles = 512;
    // A zip of kMostFiles files of the largest size, with room for each one's headers.
    static constexpr std::uintmax_t kLargestArchive_bytes = kMostFiles * (FolderFiles::kLargestFile_bytes + 1024);

    struct File {
        std::string name;  // the DOS name it is stored under
        std::string bytes;
        bool replaces = false;  // the folder holds a file of that name
        bool operator==(const File&) const = default;
    };

    // Writes every file the PC sees into a new zip at `zipPath`, under its DOS name and with its
    // time of writing. Returns how many. Throws FolderProblem if the zip cannot be written.
    static std::size_t write(const FolderFiles& folder, const std::filesystem::path& zipPath);

    // Throws FolderProblem for a zip of `size_bytes` too large to be one Download all made.
    static void checkSize(std::string_view zipName, std::uintmax_t size_bytes);

    // The files of the zip at `zipPath` as they would go into `folder`, read whole and checked
    // (their checksums too) before anything is written. Throws FolderProblem, naming
    // `zipName`, for what is not a zip, a damaged or encrypted zip, more than kMostFiles files,
    // a folder or a path in a name, a name DOS refuses, two names DOS takes for the same file,
    // and a file larger than an upload may be.
    static std::vector<File> read(const std::filesystem::path& zipPath, std::string_view zipName,
                                  const FolderFiles& folder);

    // Stores files that read() gave. Returns their names.
    static std::vector<std::string> restore(const std::vector<File>& files, FolderFiles& folder);
};

}  // namespace tambri
