#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "imgtool/PngConversion.h"
#include "imgtool/ScreenColours.h"
#include "pc/DosDirectory.h"

namespace tambri {

// Something the file panel was asked that cannot be done; the text says why, for the page.
class FolderProblem : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct FolderEntry {
    std::string name;
    std::uintmax_t size_bytes = 0;
    bool operator==(const FolderEntry&) const = default;
};

// The program's folder as the page's file panel shows it: the files the PC can see, by their
// DOS names, stored, removed and converted through the same DOS view of the directory as the
// program's own files (pc/DosDirectory).
class FolderFiles {
public:
    // The largest file the panel takes. The largest file the program writes is an authoring
    // setup with eight function-key meanings of 255 characters, about 2 KB; an image is at most
    // about 1.2 KB, and a PNG the converter takes (at most 40 by 30 pixels) a few KB. So the
    // limit leaves ample room and still keeps a stray photograph or archive out of the folder,
    // which the page holds in memory and in the browser's storage.
    static constexpr std::uintmax_t kLargestFile_bytes = 64 * 1024;

    explicit FolderFiles(std::filesystem::path directory) : directory_(std::move(directory)) {}

    // The files the PC sees, in the order of a DOS listing.
    std::vector<FolderEntry> list() const;

    // The DOS names of the files the PC sees.
    std::set<std::string, std::less<>> dosNames() const;

    // Whether the folder holds a file of that DOS name.
    bool holds(std::string_view dosName) const { return dosNames().contains(dosName); }

    // The bytes of a listed file. Throws FolderProblem when there is none of that name.
    std::string read(std::string_view name) const;

    // The name an upload of `name` of `size_bytes` is stored under: the DOS name of a PNG's
    // picture ("drawing.png" gives DRAWING.IMG) or of any other file ("landscape.img" gives
    // LANDSCAP.IMG). Throws FolderProblem for a file larger than kLargestFile_bytes and for a
    // name DOS refuses, saying why and, where one can be made, the name that would be taken.
    static std::string uploadName(std::string_view name, std::uintmax_t size_bytes);

    // Stores `bytes` under the name DOS makes of `name` ("house.img" becomes HOUSE.IMG,
    // "landscape.img" LANDSCAP.IMG), replacing a file of that name. Returns the name.
    // Throws FolderProblem for a name DOS refuses or a file too large.
    std::string store(std::string_view name, std::string_view bytes);

    // Throws FolderProblem when there is no such file.
    void remove(std::string_view name);

    // A PNG made into the ".IMG" file the image maker's Save would write for its picture, named
    // after the PNG ("drawing.png" becomes DRAWING.IMG). Returns the name. Throws FolderProblem
    // for a PNG the converter refuses, with its reason in the panel's words.
    std::string storeImageFromPng(std::string_view pngName, std::string_view png, const ScreenColours& colours,
                                  ColourMatching matching);

    // The PNG the converter makes of a listed ".IMG" file. Throws FolderProblem for a file that
    // Get would not load, with its reason.
    std::string pngOfImage(std::string_view name, const ScreenColours& colours, PngLayout layout) const;

    // The name the converter's PNG of an image gets: "HOUSE.IMG" gives "HOUSE.png".
    static std::string pngNameFor(std::string_view imageName);

    // A size as the panel shows it: "312 bytes", "1.2 KB", "5.0 MB" (a KB being 1024 bytes).
    static std::string sizeText(std::uintmax_t size_bytes);

    // Changes whenever a file the PC can see is added, removed or written, so that the page
    // knows when to store the folder.
    std::string state() const;

    const std::filesystem::path& path() const { return directory_.path(); }

private:
    DosDirectory directory_;
};

}  // namespace tambri
