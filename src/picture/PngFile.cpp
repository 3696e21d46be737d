#include "picture/PngFile.h"

#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <system_error>

namespace tambri {

namespace {

[[noreturn]] void fail(const std::filesystem::path& path, const std::string& reason) {
    throw std::runtime_error("cannot write " + path.string() + ": " + reason);
}

// The mode a newly created file would get, which mkstemp's owner-only mode would otherwise
// take away from the finished picture.
mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
}

// Removes the half-written file unless the rename has taken it over.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::filesystem::path& target) {
        std::string pattern = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
        const int descriptor = ::mkstemp(pattern.data());
        if (descriptor < 0) fail(target, std::strerror(errno));
        path_ = pattern;
        file_ = ::fdopen(descriptor, "wb");
        if (file_ == nullptr) {
            const int error = errno;
            ::close(descriptor);
            std::remove(path_.c_str());
            fail(target, std::strerror(error));
        }
    }
    ~TemporaryFile() {
        if (file_ != nullptr) std::fclose(file_);
        if (!kept_) std::remove(path_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    FILE* file() const { return file_; }

    // Closes the file and renames it over `target`; the reason if that fails, else empty.
    std::string keepAs(const std::filesystem::path& target) {
        const bool written =
            ::fchmod(::fileno(file_), newFileMode()) == 0 && std::fflush(file_) == 0 && ::fsync(::fileno(file_)) == 0;
        const int writeError = errno;
        const bool closed = std::fclose(file_) == 0;
        const int closeError = errno;
        file_ = nullptr;
        if (!written) return std::strerror(writeError);
        if (!closed) return std::strerror(closeError);
        std::error_code error;
        std::filesystem::rename(path_, target, error);
        if (error) return error.message();
        kept_ = true;
        return {};
    }

private:
    std::string path_;
    FILE* file_ = nullptr;
    bool kept_ = false;
};

}  // namespace

void writePng(const std::filesystem::path& path, const RgbImage& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgb.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3) {
        fail(path, "the image has no pixels or the wrong number of them");
    }
    TemporaryFile temporary(path);

    // libpng's simplified interface reports errors through its return value, so no longjmp
    // crosses our frames.
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGB;
    const bool encoded = png_image_write_to_stdio(&png, temporary.file(), 0, image.rgb.data(),
                                                  static_cast<png_int_32>(image.width * 3), nullptr) != 0;
    const std::string message = png.message;
    png_image_free(&png);
    if (!encoded) fail(path, message);
    if (const std::string reason = temporary.keepAs(path); !reason.empty()) fail(path, reason);
}

}  // namespace tambri
