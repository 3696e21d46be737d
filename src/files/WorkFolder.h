#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace tambri {

// A folder the program cannot keep its files in; the message says which and why, in one line.
class FolderUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The folder named for the program's files, made if it is missing (one level: its parent must
// exist), as an absolute path. Throws FolderUnavailable when it cannot be made, is no folder,
// or cannot be entered and read.
[[nodiscard]] std::filesystem::path workFolder(const std::filesystem::path& folder);

// The folder of a program started from the desktop's menu: TAMBRI in the home folder ($HOME).
// Throws FolderUnavailable when HOME is not set to an absolute path.
std::filesystem::path desktopFolder();

// A folder as a person reads it in a title: the home folder as "~".
std::string folderForTitle(const std::filesystem::path& folder);

}  // namespace tambri
