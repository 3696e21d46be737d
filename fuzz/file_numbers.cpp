// Feeds arbitrary bytes, as a file in a directory of its own, to the file service's number
// reader, the one Get reads an image file with. Every number it hands over, and the failure it
// ends with, must be those of the in-memory reader of image bytes, which follows the same
// rules; and it must end with one of the reading failures, never anything else.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "image/ImageBytes.h"
#include "pc/DosFiles.h"
#include "platform/Failure.h"

namespace {

using namespace tambri;

constexpr int kNoFailure = 0;

// A directory of its own for one input, gone with the object: libFuzzer ends its process
// without running exit handlers, so nothing may be left to clean up at the end.
class InputDirectory {
public:
    InputDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tambri-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        path_ = pattern;
    }
    ~InputDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    InputDirectory(const InputDirectory&) = delete;
    InputDirectory& operator=(const InputDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

void writeWhole(const std::filesystem::path& path, std::string_view bytes) {
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0) std::abort();
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t count = ::write(descriptor, bytes.data() + written, bytes.size() - written);
        if (count <= 0) std::abort();
        written += static_cast<std::size_t>(count);
    }
    ::close(descriptor);
}

// The code a read fails with, or kNoFailure with the number in `value`.
template <typename Read>
int readOne(Read read, std::int16_t& value) {
    try {
        value = read();
        return kNoFailure;
    } catch (const Failure& failure) {
        return failure.code();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const InputDirectory directory;
    writeWhole(directory.path() / "FUZZ.IMG", bytes);

    DosFiles files(directory.path());
    const int file = files.openForReading("fuzz.img");
    ImageBytesSource memory(bytes);
    // Each number takes at least one byte and its separator, so the reading must end.
    for (std::size_t count = 0; count <= size; ++count) {
        std::int16_t fromFile = 0;
        std::int16_t fromMemory = 0;
        const int fileCode = readOne([&] { return files.readNumber(file); }, fromFile);
        const int memoryCode = readOne([&] { return memory.readNumber(); }, fromMemory);
        if (fileCode != memoryCode) __builtin_trap();
        if (fileCode == kNoFailure) {
            if (fromFile != fromMemory) __builtin_trap();
            continue;
        }
        if (fileCode != FailureCode::InputPastEnd && fileCode != FailureCode::TypeMismatch &&
            fileCode != FailureCode::Overflow) {
            __builtin_trap();
        }
        files.close(file);
        return 0;
    }
    __builtin_trap();
}
