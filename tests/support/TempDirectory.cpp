/*
 * Gives a test a scratch directory with a random name under the system's temporary directory, and
 * deletes it with all its contents when the object is destroyed. Reading, writing and listing take
 * paths relative to that directory and work on raw bytes, so CR LF endings pass through unchanged.
 */
#include "support/TempDirectory.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <system_error>

namespace tambri::testing {

// directory_iterator yields entries in no set order, so sorting makes the lists comparable; a
// missing directory throws a filesystem_error.
std::vector<std::string> sortedNames(const std::filesystem::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TempDirectory::TempDirectory() {
    // Tests run in parallel processes, so the name must not depend on anything they share.
    std::random_device seed;
    std::mt19937_64 random(seed());
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    // create_directory returns false when the name already exists, so a clash just draws another
    // name; after 100 clashes the constructor throws.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path candidate = base / ("tambri-test-" + std::to_string(random()));
        if (std::filesystem::create_directory(candidate)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary directory under " + base.string());
}

TempDirectory::~TempDirectory() {
    std::error_code ignored;
    // The error_code overload keeps the destructor from throwing when removal fails.
    std::filesystem::remove_all(path_, ignored);
}

std::string TempDirectory::read(const std::filesystem::path& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + (path_ / name).string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void TempDirectory::write(const std::filesystem::path& name, std::string_view bytes) const {
    // trunc makes a longer existing file shrink to exactly bytes; a file that cannot be opened
    // shows up as a failed stream after the write.
    std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + (path_ / name).string());
}

std::vector<std::string> TempDirectory::names(const std::filesystem::path& folder) const {
    return sortedNames(path_ / folder);
}

}  // namespace tambri::testing
