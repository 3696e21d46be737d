#include "hosts/browser/FolderFiles.h"

#include <algorithm>
#include <chrono>
#include <system_error>

#include "files/MappedFile.h"
#include "files/ReplacingFile.h"
#include "imgtool/ImageFileConversion.h"
#include "pc/DosFileName.h"
#include "picture/PngReader.h"
#include "platform/Failure.h"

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

// A listed file's DOS name, or a refusal in the panel's words.
std::string listedName(const DosDirectory& directory, std::string_view name) {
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
    try {
        for (DosDirectory::Entry& entry : directory_.files())
            entries.push_back({std::move(entry.name), entry.size_bytes});
    } catch (const Failure&) {
        // A folder that cannot be read shows no files.
    }
    return entries;
}

std::string FolderFiles::read(std::string_view name) const {
    const std::string dosName = listedName(directory_, name);
    try {
        const MappedFile file(directory_.placeOf(dosName, "open"));
        return std::string(file.bytes());
    } catch (const Failure& failure) {
        throw FolderProblem(failure.detail());
    } catch (const std::exception& error) {
        throw FolderProblem("cannot read " + std::string(name) + ": " + error.what());
    }
}

std::string FolderFiles::store(std::string_view name, std::string_view bytes) {
    const std::string dosName = dosNameOrRefuse(name);
    try {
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
        const auto written = std::filesystem::last_write_time(directory_.path() / entry.name, error);
        const auto written_ns = std::chrono::duration_cast<std::chrono::nanoseconds>(written.time_since_epoch());
        state += entry.name + '\t' + std::to_string(entry.size_bytes) + '\t' +
                 std::to_string(static_cast<long long>(written_ns.count())) + '\n';
    }
    return state;
}

}  // namespace tambri
