#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tambri::testing {

// The names of the entries in `directory`, files and folders alike, sorted.
std::vector<std::string> sortedNames(const std::filesystem::path& directory);

// A fresh directory under the system's temporary directory, removed with everything in it
// when the object goes.
class TempDirectory {
public:
    TempDirectory();
    ~TempDirectory();
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The whole content of a file, named relative to the directory, as bytes.
    std::string read(const std::filesystem::path& name) const;
    // Makes the file, relative to the directory, hold exactly `bytes`.
    void write(const std::filesystem::path& name, std::string_view bytes) const;
    // The names of the entries in the directory (or in a folder of it), sorted: what a run
    // may have left behind.
    std::vector<std::string> names(const std::filesystem::path& folder = {}) const;

private:
    std::filesystem::path path_;
};

}  // namespace tambri::testing
