/*
 * Serves the page's file panel on the folder the PC sees, through a DosDirectory: listing,
 * reading, storing and removing files by their DOS names, and turning PNGs into .IMG files and
 * back. Uploads are checked twice: uploadName refuses a size or a name before the page reads the
 * bytes, and store checks both again once it has them. Errors from lower layers come out as
 * FolderProblem in the panel's wording, and refuseName also suggests a name that would be taken.
 */
#include "hosts/browser/FolderFiles.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <optional>
#include <system_error>

#include "files/MappedFile.h"
#include "files/ReplacingFile.h"
#include "imgtool/ImageFileConversion.h"
#include "pc/DosFileName.h"
#include "picture/PngReader.h"
#include "platform/AsciiCase.h"
#include "platform/Failure.h"

namespace tambri {

namespace {

bool isPngName(std::string_view name) {
    // The extension in any case: "cat.PNG" counts.
    return sameIgnoringCase(std::filesystem::path(name).extension().string(), ".png");
}

// The name of the ".IMG" file a PNG becomes, before DOS takes it: its stem and ".IMG".
std::string imageNameOf(std::string_view pngName) {
    // Drops the last four characters, so callers pass only names isPngName accepts: "cat.png"
    // gives "cat.IMG".
    return std::string(pngName.substr(0, pngName.size() - 4)) + ".IMG";
}

// The refusal of an upload's name: why, and which name, made of it by leaving out what DOS
// refuses, would be taken.
[[noreturn]] void refuseName(std::string_view uploaded, std::string_view asStored) {
    std::string problem = "\"" + std::string(uploaded) + "\" is no DOS file name: " + whyDosRefuses(asStored) + ".";
    const std::string renamed = withoutWhatDosRefuses(uploaded);
    const bool png = isPngName(uploaded);
    const std::optional<std::string> taken =
        png ? (isPngName(renamed) ? dosFileName(imageNameOf(renamed)) : std::nullopt) : dosFileName(renamed);
    if (taken) {
        problem += " Renamed \"" + renamed + "\", it would be stored as " + *taken + ".";
    } else {
        problem +=
            " No DOS name can be made of it: a DOS name is up to 8 letters or digits, a \".\" and up to 3 "
            "more, without blanks or any of " +
            std::string(kDosRefusedCharacters) + ".";
    }
    throw FolderProblem(problem);
}

std::string dosNameOrRefuse(std::string_view uploaded, std::string_view asStored) {
    // asStored differs from uploaded for a PNG, whose .IMG name is what DOS must take; the refusal
    // still names the upload.
    const std::optional<std::string> dosName = dosFileName(asStored);
    if (!dosName) refuseName(uploaded, asStored);
    return *dosName;
}

[[noreturn]] void refuseSize(std::string_view name, std::uintmax_t size_bytes) {
    throw FolderProblem("\"" + std::string(name) + "\" is too large: " + FolderFiles::sizeText(size_bytes) +
                        ", and the page takes files of up to " +
                        FolderFiles::sizeText(FolderFiles::kLargestFile_bytes) +
                        " (the program's own are a few KB at most).");
}

// A listed file's DOS name, or a refusal in the panel's words.
std::string listedName(const DosDirectory& directory, std::string_view name) {
    // A name counts only when its DOS form is one the directory lists; otherwise the panel is told
    // there is no such file.
    const std::optional<std::string> dosName = dosFileName(name);
    if (dosName) {
        for (const DosDirectory::Entry& entry : directory.files()) {
            if (entry.dosName == *dosName) return *dosName;
        }
    }
    throw FolderProblem("there is no file " + std::string(name));
}

}  // namespace

std::vector<FolderEntry> FolderFiles::list() const {
    std::vector<FolderEntry> entries;
    // A Failure ends the listing with the entries gathered before it, none when files() itself
    // fails.
    try {
        for (DosDirectory::Entry& entry : directory_.files())
            entries.push_back({std::move(entry.name), entry.size_bytes});
    } catch (const Failure&) {
        // A folder that cannot be read shows no files.
    }
    return entries;
}

std::set<std::string, std::less<>> FolderFiles::dosNames() const {
    std::set<std::string, std::less<>> names;
    for (const FolderEntry& entry : list()) {
        // Names with no DOS form are left out; std::less<> lets the set be searched with a
        // string_view.
        if (std::optional<std::string> dosName = dosFileName(entry.name)) names.insert(std::move(*dosName));
    }
    return names;
}

std::string FolderFiles::read(std::string_view name) const {
    const std::string dosName = listedName(directory_, name);
    try {
        const MappedFile file(directory_.placeOf(dosName, "open"));
        // Copied out, so the bytes outlive the mapping.
        return std::string(file.bytes());
    } catch (const Failure& failure) {
        throw FolderProblem(failure.detail());
    } catch (const std::exception& error) {
        throw FolderProblem("cannot read " + std::string(name) + ": " + error.what());
    }
}

std::string FolderFiles::uploadName(std::string_view name, std::uintmax_t size_bytes) {
    if (size_bytes > kLargestFile_bytes) refuseSize(name, size_bytes);
    // The size comes first, so a file too large is refused whatever its name.
    return dosNameOrRefuse(name, isPngName(name) ? imageNameOf(name) : std::string(name));
}

std::string FolderFiles::store(std::string_view name, std::string_view bytes) {
    if (bytes.size() > kLargestFile_bytes) refuseSize(name, bytes.size());
    const std::string dosName = dosNameOrRefuse(name, name);
    try {
        // The bytes go to a ReplacingFile, and only commit puts them under the name; the name
        // returned is the one the file got on disk.
        const std::unique_ptr<ReplacingFile> file = directory_.replace(dosName);
        file->write(bytes);
        file->commit();
        return file->target().filename().string();
    } catch (const Failure& failure) {
        throw FolderProblem(failure.detail());
    } catch (const std::system_error& error) {
        throw FolderProblem("cannot store " + dosName + ": " + error.code().message());
    }
}

void FolderFiles::remove(std::string_view name) {
    try {
        directory_.remove(listedName(directory_, name));
    } catch (const Failure& failure) {
        throw FolderProblem(failure.detail());
    }
}

std::string FolderFiles::storeImageFromPng(std::string_view pngName, std::string_view png, const ScreenColours& colours,
                                           ColourMatching matching) {
    // The name and size are refused before the PNG is decoded; the stored file takes the .IMG
    // name.
    const std::string imageName = uploadName(pngName, png.size());
    std::string image;
    try {
        image = savedImageFile(pictureFromPng(png, colours, matching));
    } catch (const UnmatchedColour& problem) {
        throw FolderProblem(std::string(pngName) + ": " + problem.what() +
                            "; tick \"Nearest colours\" to take the nearest ones");
    } catch (const std::exception& error) {
        throw FolderProblem(std::string(pngName) + ": " + error.what());
    }
    // store checks the size again, now of the .IMG bytes.
    return store(imageName, image);
}

std::string FolderFiles::pngOfImage(std::string_view name, const ScreenColours& colours, PngLayout layout) const {
    const std::string bytes = read(name);
    try {
        return pictureAsPng(loadImageFile(bytes).picture, colours, layout);
    } catch (const std::exception& error) {
        throw FolderProblem(std::string(name) + ": " + error.what());
    }
}

std::string FolderFiles::pngNameFor(std::string_view imageName) {
    // "CAT.IMG" gives "CAT.png".
    return std::filesystem::path(imageName).stem().string() + ".png";
}

std::string FolderFiles::sizeText(std::uintmax_t size_bytes) {
    if (size_bytes == 1) return "1 byte";
    // 0 gives "0 bytes", and 1023 gives "1023 bytes".
    if (size_bytes < 1024) return std::to_string(size_bytes) + " bytes";
    constexpr std::array<std::string_view, 3> kUnits = {"KB", "MB", "GB"};
    double size = static_cast<double>(size_bytes) / 1024;
    std::size_t unit = 0;
    // Stops at GB, so larger sizes are still shown in GB.
    while (size >= 1024 && unit + 1 < kUnits.size()) {
        size /= 1024;
        ++unit;
    }
    // One decimal below 10 ("1.2 KB"), whole numbers above ("64 KB").
    char text[32];
    // The cut is 9.95, not 10, because %.1f would print 9.96 as "10.0": 1536 bytes is "1.5 KB",
    // and 10199 bytes (9.96) is "10 KB".
    std::snprintf(text, sizeof text, size < 9.95 ? "%.1f %s" : "%.0f %s", size, kUnits[unit].data());
    return text;
}

std::string FolderFiles::state() const {
    std::string state;
    std::error_code error;
    for (const FolderEntry& entry : list()) {
        // The error is not checked, so a file gets its line whatever its time.
        const auto written = std::filesystem::last_write_time(directory_.path() / entry.name, error);
        const auto written_ns = std::chrono::duration_cast<std::chrono::nanoseconds>(written.time_since_epoch());
        // One line per file, with the name, the size and the write time in nanoseconds apart by
        // tabs; two calls give the same text only when all three match for every file.
        state += entry.name + '\t' + std::to_string(entry.size_bytes) + '\t' +
                 std::to_string(static_cast<long long>(written_ns.count())) + '\n';
    }
    return state;
}

}  // namespace tambri
