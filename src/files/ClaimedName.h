#pragma once

#include <filesystem>

namespace tambri {

// A name taken for a new file: created empty, only if nothing is there yet, so that two runs
// writing numbered files into one folder never take the same number. True if it was taken;
// false if something already has that name. Any other failure throws std::system_error with
// the operating system's error number.
[[nodiscard]] bool claimName(const std::filesystem::path& path);

// Gives back a name claimed by claimName(), with whatever was written there since.
void releaseName(const std::filesystem::path& path) noexcept;

}  // namespace tambri
