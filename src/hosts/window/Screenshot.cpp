/*
 * Saves a screen image as two PNG files under the first free number. Both names are claimed before
 * anything is written; then the picture is written at its own size and again sharply scaled to the
 * monitor-shot size. On any failure the names claimed are given back before the error goes on.
 * claim and writeShot turn library errors into a std::runtime_error naming only the file.
 */
#include "hosts/window/Screenshot.h"

#include <cstdio>
#include <stdexcept>
#include <string>
#include <system_error>

#include "files/ClaimedName.h"
#include "files/ReplacingFile.h"
#include "picture/PngWriter.h"
#include "picture/SharpScaler.h"

namespace tambri {

namespace {

// Past 9999 the number simply takes five digits: 12 gives tambri-0012.png, 12345 gives
// tambri-12345.png.
constexpr int kLastNumber = 99999;

// Takes `path` for this program's shot unless something is there already.
bool claim(const std::filesystem::path& path) {
    try {
        return claimName(path);
    } catch (const std::system_error& error) {
        throw std::runtime_error("cannot write " + path.filename().string() + ": " + error.what());
    }
}

std::filesystem::path numbered(const std::filesystem::path& directory, int number, const char* suffix) {
    char name[64];
    // For example, number 7 with suffix "-1600x1200" gives tambri-0007-1600x1200.png.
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

}  // namespace

ScreenshotFiles saveScreenshot(const RgbImage& screen, const std::filesystem::path& directory) {
    for (int number = 1; number <= kLastNumber; ++number) {
        ScreenshotFiles files{numbered(directory, number, ""), numbered(directory, number, "-1600x1200")};
        // A taken native name moves straight on to the next number; nothing has been claimed yet.
        if (!claim(files.native)) continue;
        bool monitorClaimed = false;
        try {
            monitorClaimed = claim(files.monitor);
            // The monitor name is taken, so the native one is given back and the next number
            // tried, keeping both files of a shot under one number.
            if (!monitorClaimed) {
                releaseName(files.native);
                continue;
            }
            writeShot(files.native, screen);
            writeShot(files.monitor, scaledSharp(screen, kMonitorShotWidth, kMonitorShotHeight));
        } catch (...) {
            // Whether the claim or a write failed, every name claimed for this number is released
            // before the error is passed on.
            releaseName(files.native);
            if (monitorClaimed) releaseName(files.monitor);
            throw;
        }
        return files;
    }
    throw std::runtime_error("cannot write a screenshot: every name from tambri-0001.png to tambri-" +
                             std::to_string(kLastNumber) + ".png is taken");
}

}  // namespace tambri
