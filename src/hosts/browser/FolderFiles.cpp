#include "hosts/browser/FolderFiles.h"

#include <algorithm>
#include <chrono>
#include <system_error>

#include "files/MappedFile.h"
#include "files/ReplacingFile.h"
#include "imgtool/ImageFileConversion.h"
#include "pc/DosFileName.h"
#include "picture/PngReader.h"

namespace tambri {

namespace {

std::string dosNameOrRefuse(std::string_view name) {
    const std::optional<std::string> dosName = dosFileName(name);
    if (!dosName) {
        throw FolderProblem("\"" + std::string(name) +
                            "\" is no DOS file name: a name, a \".\" and an extension, without a path, blanks, "
                            "a second \".\" or any of *+,;<=>?[]|");
    }
    return *dosName;
}

}  // namespace

std::vector<FolderEntry> FolderFiles::list() const {
    std::vector<FolderEntry> entries;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(directory_, error);
         !error && entry != std::filesystem::directory_iterator();
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        std::error_code fileError;
        if (!isDosVisible(name) || !entry->is_regular_file(fileError)) continue;
        const std::uintmax_t size = entry->file_size(fileError);
        entries.push_back({name, fileError ? 0 : size});
    }
    std::sort(entries.begin(), entries.end(), [](const FolderEntry& left, const FolderEntry& right) {
        return listingForm(*dosFileName(left.name)) < listingForm(*dosFileName(right.name));
    });
    return entries;
}

std::filesystem::path FolderFiles::entryFor(std::string_view name) const {
    const std::optional<std::string> dosName = dosFileName(name);
    if (!dosName) return {};
    for (const FolderEntry& entry : list()) {
        if (*dosFileName(entry.name) == *dosName) return directory_ / entry.name;
    }
    return {};
}

std::string FolderFiles::read(std::string_view name) const {
    const std::filesystem::path entry = entryFor(name);
    if (entry.empty()) throw FolderProblem("there is no file " + std::string(name));
    try {
        const MappedFile file(entry);
        return std::string(file.bytes());
    } catch (const std::exception& error) {
        throw FolderProblem("cannot read " + std::string(name) + ": " + error.what());
    }
}

std::string FolderFiles::store(std::string_view name, std::string_view bytes) {
    const std::string dosName = dosNameOrRefuse(name);
    std::filesystem::path target = entryFor(dosName);
    if (target.empty()) target = directory_ / dosName;
    try {
        ReplacingFile::writeWhole(target, bytes);
    } catch (const std::system_error& error) {
        throw FolderProblem("cannot store " + dosName + ": " + error.code().message());
    }
    return target.filename().string();
}

void FolderFiles::remove(std::string_view name) {
    const std::filesystem::path entry = entryFor(name);
    std::error_code error;
    if (entry.empty() || !std::filesystem::remove(entry, error)) {
        throw FolderProblem("cannot delete " + std::string(name) + ": " +
                            (error ? error.message() : std::string("there is no such file")));
    }
}

std::string FolderFiles::storeImageFromPng(std::string_view pngName, std::string_view png, const ScreenColours& colours,
                                           ColourMatching matching) {
    const std::string stem = std::filesystem::path(pngName).stem().string();
    const std::string imageName = dosNameOrRefuse(stem + ".IMG");
    std::string image;
    try {
        image = savedImageFile(pictureFromPng(png, colours, matching));
    } catch (const std::exception& error) {
        throw FolderProblem(std::string(pngName) + ": " + error.what());
    }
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
    return std::filesystem::path(imageName).stem().string() + ".png";
}

std::string FolderFiles::state() const {
    std::string state;
    std::error_code error;
    for (const FolderEntry& entry : list()) {
        const auto written = std::filesystem::last_write_time(directory_ / entry.name, error);
        const auto written_ns = std::chrono::duration_cast<std::chrono::nanoseconds>(written.time_since_epoch());
        state += entry.name + '\t' + std::to_string(entry.size_bytes) + '\t' +
                 std::to_string(static_cast<long long>(written_ns.count())) + '\n';
    }
    return state;
}

}  // namespace tambri
