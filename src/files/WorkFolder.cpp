/*
 * Finds and checks the folders the program keeps its files in, with every failure thrown as a
 * FolderUnavailable whose message names the folder and the system's reason. workFolder makes the
 * path absolute, creates the folder one level deep, confirms with stat that it is a folder, and
 * confirms with opendir that it can be listed. desktopFolder and folderForTitle read HOME and use
 * it only when it starts with '/'.
 */
#include "files/WorkFolder.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace tambri {

namespace {

constexpr const char* kDesktopFolder = "TAMBRI";

std::string reason(int errorNumber) { return std::generic_category().message(errorNumber); }

}  // namespace

std::filesystem::path workFolder(const std::filesystem::path& folder) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(folder, error);
    if (error) throw FolderUnavailable("cannot use the folder " + folder.string() + ": " + error.message());
    // EEXIST is not an error here, because an existing folder is the usual case. Whether the
    // existing entry is a folder is checked next, and stat follows links, so a link to a folder
    // passes.
    if (::mkdir(absolute.c_str(), 0777) != 0 && errno != EEXIST) {
        throw FolderUnavailable("cannot make the folder " + folder.string() + ": " + reason(errno));
    }
    struct stat status {};
    if (::stat(absolute.c_str(), &status) != 0) {
        throw FolderUnavailable("cannot enter the folder " + folder.string() + ": " + reason(errno));
    }
    if (!S_ISDIR(status.st_mode)) {
        throw FolderUnavailable("cannot enter the folder " + folder.string() + ": " + reason(ENOTDIR));
    }
    // Entered and read: a folder whose files cannot be listed is no folder to work in.
    DIR* const listing = ::opendir(absolute.c_str());
    if (listing == nullptr) {
        throw FolderUnavailable("cannot enter the folder " + folder.string() + ": " + reason(errno));
    }
    ::closedir(listing);
    // This is purely textual: "/a/b/../c" becomes "/a/c" without consulting the disk.
    return absolute.lexically_normal();
}

std::filesystem::path desktopFolder() {
    const char* const home = std::getenv("HOME");
    if (home == nullptr || *home != '/') {
        throw FolderUnavailable("cannot find the home folder for " + std::string(kDesktopFolder) +
                                ": HOME is not set to a folder");
    }
    return std::filesystem::path(home) / kDesktopFolder;
}

std::string folderForTitle(const std::filesystem::path& folder) {
    const char* const home = std::getenv("HOME");
    if (home != nullptr && *home == '/') {
        const std::filesystem::path relative = folder.lexically_relative(std::filesystem::path(home));
        // With HOME "/home/ann", "/home/ann/TAMBRI" gives "~/TAMBRI" and "/home/ann" gives "." and
        // so "~". "/tmp" gives "../../tmp", which starts with "..", so the full path is used
        // instead.
        if (!relative.empty() && *relative.begin() != "..") {
            return relative == "." ? std::string("~") : "~/" + relative.string();
        }
    }
    return folder.string();
}

}  // namespace tambri
