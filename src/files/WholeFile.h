#pragma once

#include <filesystem>
#include <string_view>

namespace tambri {

// Writes `bytes` as the file at `path`, whole or not at all: into a temporary file beside it,
// flushed to the disk and renamed over the old file, so that a failure, a full disk or an
// interrupted run leaves the old file (or none) and no half-written one. The new file gets
// the mode a newly created file would get. Throws std::runtime_error with the reason.
void writeWholeFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace tambri
