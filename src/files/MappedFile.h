#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>

namespace tambri {

// The bytes of a regular file, mapped into memory rather than read, so that a reader that
// needs only the start of a file of any size costs no more than that start. Anything but a
// regular file (a directory, a pipe, a device) is refused, since it has no fixed size to map
// and may never end. Throws std::runtime_error with the reason.
class MappedFile {
public:
    explicit MappedFile(const std::filesystem::path& path);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    std::string_view bytes() const { return {static_cast<const char*>(address_), size_}; }

private:
    void* address_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace tambri
