#include "files/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace tambri {

namespace {

// Closes the descriptor when the mapping is made or has failed; the mapping outlives it.
class Descriptor {
public:
    explicit Descriptor(int value) : value_(value) {}
    ~Descriptor() {
        if (value_ >= 0) ::close(value_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int value() const { return value_; }

private:
    const int value_;
};

}  // namespace

MappedFile::MappedFile(const std::filesystem::path& path) {
    // Not blocking, so that a pipe in the file's place cannot hang the open before it is seen
    // not to be a regular file.
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.value() < 0) throw std::runtime_error(std::strerror(errno));
    struct stat status {};
    if (::fstat(file.value(), &status) != 0) throw std::runtime_error(std::strerror(errno));
    // In the operating system's own words, as every other reason given here is.
    if (S_ISDIR(status.st_mode)) throw std::runtime_error(std::strerror(EISDIR));
    if (!S_ISREG(status.st_mode)) throw std::runtime_error("Not a regular file");
    size_ = static_cast<std::size_t>(status.st_size);
    if (size_ == 0) return;  // nothing to map, and mmap refuses a length of 0
    void* const address = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, file.value(), 0);
    if (address == MAP_FAILED) throw std::runtime_error(std::strerror(errno));
    address_ = address;
}

MappedFile::~MappedFile() {
    if (address_ != nullptr) ::munmap(address_, size_);
}

}  // namespace tambri
