#include "hosts/window/Screenshot.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <system_error>

#include "files/ReplacingFile.h"
#include "picture/PngWriter.h"
#include "picture/SharpScaler.h"

namespace tambri {

namespace {

constexpr int kLastNumber = 99999;

// Creates `path` empty unless something is there already.
bool claim(const std::filesystem::path& path) {
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        if (errno == EEXIST) return false;
        throw std::runtime_error("cannot write " + path.filename().string() + ": " + std::strerror(errno));
    }
    ::close(descriptor);
    return true;
}

std::filesystem::path numbered(const std::filesystem::path& directory, int number, const char* suffix) {
    char name[64];
    std::snprintf(name, sizeof name, "tambri-%04d%s.png", number, suffix);
    return directory / name;
}

// Writes the picture over a name this program claimed. Named by the file alone: the folder is
// the one the person started the program in.
void writeShot(const std::filesystem::path& path, const RgbImage& picture) {
    try {
        ReplacingFile::writeWhole(path, encodePng(picture));
    } catch (const std::exception& error) {
        throw std::runtime_error("cannot write " + path.filename().string() + ": " + error.what());
    }
}

// Gives back a name this program claimed; whatever is there is its own.
void release(const std::filesystem::path& path) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

}  // namespace

ScreenshotFiles saveScreenshot(const RgbImage& screen, const std::filesystem::path& directory) {
    for (int number = 1; number <= kLastNumber; ++number) {
        ScreenshotFiles files{numbered(directory, number, ""), numbered(directory, number, "-1600x1200")};
        if (!claim(files.native)) continue;
        bool monitorClaimed = false;
        try {
            monitorClaimed = claim(files.monitor);
            if (!monitorClaimed) {
                release(files.native);
                continue;
            }
            writeShot(files.native, screen);
            writeShot(files.monitor, scaledSharp(screen, kMonitorShotWidth, kMonitorShotHeight));
        } catch (...) {
            release(files.native);
            if (monitorClaimed) release(files.monitor);
            throw;
        }
        return files;
    }
    throw std::runtime_error("cannot write a screenshot: every name from tambri-0001.png to tambri-" +
                             std::to_string(kLastNumber) + ".png is taken");
}

}  // namespace tambri
