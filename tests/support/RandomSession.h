#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tambri::testing {

// Something in the directory before the program starts.
struct PlacedEntry {
    enum class Kind { File, ReadOnlyFile, Directory };
    std::string name;
    Kind kind = Kind::File;
    std::string bytes;  // for files
};

// A session of a person who knows the program roughly and types carelessly: a few visits to
// the menu's parts, each mostly on its expected path, with keys of every kind mixed in, file
// names valid and invalid, in a directory that already holds images good and damaged and
// sometimes settings files in the way. The same seed gives the same session everywhere.
struct RandomSession {
    std::uint64_t seed = 0;
    std::string keys;  // in key notation
    std::vector<PlacedEntry> placed;
};

RandomSession makeRandomSession(std::uint64_t seed);

// Puts the session's entries into `directory`.
void placeEntries(const RandomSession& session, const std::filesystem::path& directory);

}  // namespace tambri::testing
