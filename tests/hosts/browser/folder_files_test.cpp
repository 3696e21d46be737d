/*
 * Tests FolderFiles, the host folder the emulated PC sees. It stores uploads under DOS 8.3 names,
 * and lists, reads and removes only files with such names. Whatever DOS cannot take is refused
 * with a FolderProblem whose text says why. It also converts between PNGs and the IMG files the
 * image tools read and write. uploadName judges an upload's name and size before any bytes are
 * read, store writes the bytes and returns the name used, and state gives a string that changes
 * with the visible files.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "hosts/browser/FolderFiles.h"
#include "imgtool/ImageFileConversion.h"
#include "imgtool/PngConversion.h"
#include "picture/PngWriter.h"
#include "support/TempDirectory.h"

namespace tambri {
namespace {

using testing::TempDirectory;

}  // namespace

// For readable failures.
std::ostream& operator<<(std::ostream& out, const FolderEntry& entry) {
    // Defined in namespace tambri, outside the anonymous one, so gtest finds it by
    // argument-dependent lookup when printing FolderEntry values.
    return out << entry.name << " (" << entry.size_bytes << ")";
}

namespace {

// Three distinct colour numbers at three spots, so a round trip that moved or lost a pixel would
// show; (0, 1) is left as constructed.
ImagePicture twoByTwo() {
    ImagePicture picture(2, 2);
    picture.setColour(0, 0, 3);
    picture.setColour(1, 0, 1);
    picture.setColour(1, 1, 2);
    return picture;
}

TEST(FolderFilesTest, StoredFilesTakeTheirDosNames) {
    const TempDirectory directory;
    FolderFiles folder(directory.path());
    struct Case {
        const char* uploaded;
        const char* stored;
    };
    // Each file's content is its own uploaded name, so the sizes listed below are name lengths:
    // "house.img" is 9 bytes. A name with no extension gets none.
    for (const Case& row : {Case{"house.img", "HOUSE.IMG"},
                            Case{"Landscape.img", "LANDSCAP.IMG"},
                            Case{"notes.text", "NOTES.TEX"},
                            Case{"README", "README"}}) {
        SCOPED_TRACE(row.uploaded);
        EXPECT_EQ(folder.store(row.uploaded, row.uploaded), row.stored);
        EXPECT_EQ(directory.read(row.stored), row.uploaded);
    }
    // Listed as DOS lists them, by base padded with blanks, so A comes before A-.
    EXPECT_EQ(folder.store("a-.img", "x"), "A-.IMG");
    EXPECT_EQ(folder.store("a.img", "x"), "A.IMG");
    // Sizes are the byte counts written: 1 for "x", 13 for "Landscape.img".
    const std::vector<FolderEntry> expected = {
        {"A.IMG", 1}, {"A-.IMG", 1}, {"HOUSE.IMG", 9}, {"LANDSCAP.IMG", 13}, {"NOTES.TEX", 10}, {"README", 6}};
    EXPECT_EQ(folder.list(), expected);
}

TEST(FolderFilesTest, NamesDosRefusesAreRefusedAndNothingIsWritten) {
    const TempDirectory directory;
    FolderFiles folder(directory.path());
    // Refused in turn: a blank, a second dot, a parent path, a folder, a drive colon, a "?", an
    // empty base and an empty name.
    for (const char* name : {"my file.img", "a.b.c", "../up.img", "dir/in.img", "c:x.img", "what?.img", ".img", ""}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(folder.store(name, "1"), FolderProblem);
    }
    // No refusal leaves any file behind.
    EXPECT_TRUE(directory.names().empty());
}

// An upload's name is asked before its bytes are read: the DOS name it gets, or why it gets
// none and what it would take to be stored.
TEST(FolderFilesTest, AnUploadIsNamedOrRefusedSayingWhyAndWhatNameWouldBeTaken) {
    struct Case {
        const char* uploaded;
        std::uintmax_t size_bytes;
        const char* stored;                     // empty when refused
        std::vector<const char*> problemHolds;  // what the refusal says
    };
    // A ".png" upload is stored under an .IMG extension. Refused names come with a suggested
    // rename that drops the offending characters, so "a.b.c" becomes "ab.c". When nothing usable
    // is left, the text says no DOS name can be made. A size exactly at the limit passes and one
    // byte more is refused.
    const std::vector<Case> cases = {
        {"house.img", 1240, "HOUSE.IMG", {}},
        {"Landscape.img", 10, "LANDSCAP.IMG", {}},
        {"drawing.png", 300, "DRAWING.IMG", {}},
        {"Photo.PNG", 300, "PHOTO.IMG", {}},
        {"exactly.img", FolderFiles::kLargestFile_bytes, "EXACTLY.IMG", {}},
        {"HOUSE (1).IMG",
         1240,
         "",
         {"\"HOUSE (1).IMG\"", "a blank", "Renamed \"HOUSE(1).IMG\", it would be stored as HOUSE(1).IMG"}},
        {"my drawing.png", 300, "", {"a blank", "Renamed \"mydrawing.png\", it would be stored as MYDRAWIN.IMG"}},
        {"a.b.c", 1, "", {"a second \".\"", "Renamed \"ab.c\", it would be stored as AB.C"}},
        {"what?.img", 1, "", {"holds \"?\"", "Renamed \"what.img\", it would be stored as WHAT.IMG"}},
        {"caf\xC3\xA9.img", 1, "", {"holds \"\xC3\xA9\"", "stored as CAF.IMG"}},
        {"???", 1, "", {"holds \"?\"", "No DOS name can be made of it"}},
        {".img", 1, "", {"no name before", "No DOS name can be made of it"}},
        {"photo.jpg", 5 * 1024 * 1024, "", {"\"photo.jpg\" is too large: 5.0 MB", "up to 64 KB"}},
        {"huge.img", FolderFiles::kLargestFile_bytes + 1, "", {"\"huge.img\" is too large", "up to 64 KB"}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.uploaded);
        try {
            // A returned name on a row that expects refusal fails the next check, and a throw on a
            // row that expects a name fails the first check in the catch.
            EXPECT_EQ(FolderFiles::uploadName(row.uploaded, row.size_bytes), row.stored);
            EXPECT_TRUE(row.problemHolds.empty()) << "was not refused";
        } catch (const FolderProblem& problem) {
            EXPECT_FALSE(row.problemHolds.empty()) << problem.what();
            for (const char* part : row.problemHolds)
                EXPECT_NE(std::string(problem.what()).find(part), std::string::npos) << problem.what();
        }
    }
}

// One byte past the limit is refused and leaves no file, while exactly the limit is stored; holds
// answers by DOS name.
TEST(FolderFilesTest, AFileLargerThanTheLimitIsNotStored) {
    const TempDirectory directory;
    FolderFiles folder(directory.path());
    EXPECT_THROW(folder.store("big.img", std::string(FolderFiles::kLargestFile_bytes + 1, '1')), FolderProblem);
    EXPECT_TRUE(directory.names().empty());
    EXPECT_EQ(folder.store("full.img", std::string(FolderFiles::kLargestFile_bytes, '1')), "FULL.IMG");
    EXPECT_TRUE(folder.holds("FULL.IMG"));
    EXPECT_FALSE(folder.holds("BIG.IMG"));
}

// Under 1024 the count is in bytes, singular for one. Above that, one decimal is shown below 10
// units and none from 10 up. 1240 / 1024 = 1.21 shows as "1.2 KB", and 10 * 1024 - 1 is 9.999 KB,
// which rounds to 10 and shows as "10 KB".
TEST(FolderFilesTest, SizesAreShownWithTheirUnits) {
    struct Case {
        std::uintmax_t size_bytes;
        const char* shown;
    };
    for (const Case& row : {Case{0, "0 bytes"},
                            Case{1, "1 byte"},
                            Case{1023, "1023 bytes"},
                            Case{1024, "1.0 KB"},
                            Case{1240, "1.2 KB"},
                            Case{10 * 1024 - 1, "10 KB"},
                            Case{64 * 1024, "64 KB"},
                            Case{5 * 1024 * 1024, "5.0 MB"},
                            Case{50 * 1024 * 1024, "50 MB"},
                            Case{3ULL * 1024 * 1024 * 1024, "3.0 GB"}}) {
        EXPECT_EQ(FolderFiles::sizeText(row.size_bytes), row.shown) << row.size_bytes;
    }
}

// Names are matched without regard to case: storing HOUSE.IMG overwrites house.img and keeps its
// on-disk name, which store returns, and read finds it as "House.Img".
TEST(FolderFilesTest, AStoredNameReplacesTheFileDosTakesForItWhateverItsCase) {
    const TempDirectory directory;
    directory.write("house.img", "old");
    FolderFiles folder(directory.path());
    EXPECT_EQ(folder.store("HOUSE.IMG", "new"), "house.img");
    EXPECT_EQ(directory.names(), std::vector<std::string>{"house.img"});
    EXPECT_EQ(folder.read("House.Img"), "new");
}

// A long name, a dot-led temporary file and a directory are all hidden from list. read and remove
// refuse them, and a missing name, with FolderProblem. remove matches names without regard to
// case.
TEST(FolderFilesTest, OnlyFilesThePcSeesAreListedReadOrDeleted) {
    const TempDirectory directory;
    directory.write("GOOD.IMG", "1");
    directory.write("too-long-a-name.img", "2");
    directory.write(".TMB.INI.tambri-tmp.abcdefgh", "3");
    std::filesystem::create_directory(directory.path() / "FOLDER");
    FolderFiles folder(directory.path());
    EXPECT_EQ(folder.list(), (std::vector<FolderEntry>{{"GOOD.IMG", 1}}));
    EXPECT_THROW(folder.read("too-long-a-name.img"), FolderProblem);
    EXPECT_THROW(folder.remove("FOLDER"), FolderProblem);
    EXPECT_THROW(folder.remove("MISSING.IMG"), FolderProblem);
    folder.remove("good.img");
    EXPECT_TRUE(folder.list().empty());
}

// States are only compared for equality. A file outside the DOS rules leaves the state alone,
// rewriting A.IMG with different bytes changes it, and removing the last file gives back the very
// string of the empty folder.
TEST(FolderFilesTest, StateChangesWhenAVisibleFileIsAddedWrittenOrRemoved) {
    const TempDirectory directory;
    FolderFiles folder(directory.path());
    const std::string empty = folder.state();
    folder.store("A.IMG", "1");
    const std::string one = folder.state();
    EXPECT_NE(one, empty);
    directory.write("not visible at all.txt", "x");
    EXPECT_EQ(folder.state(), one);
    folder.store("A.IMG", "22");
    EXPECT_NE(folder.state(), one);
    folder.remove("A.IMG");
    EXPECT_EQ(folder.state(), empty);
}

// A PNG made by pictureAsPng is stored as exactly the bytes savedImageFile writes. pngOfImage
// reverses that under a layout, and pngNameFor swaps the extension for a lower-case .png.
TEST(FolderFilesTest, PngsBecomeTheImagesSaveWritesAndImagesTheConvertersPngs) {
    const TempDirectory directory;
    FolderFiles folder(directory.path());
    const ScreenColours colours{1, 1};
    const std::string png = pictureAsPng(twoByTwo(), colours, {});
    EXPECT_EQ(folder.storeImageFromPng("drawing.png", png, colours, ColourMatching::Exact), "DRAWING.IMG");
    EXPECT_EQ(directory.read("DRAWING.IMG"), savedImageFile(twoByTwo()));

    PngLayout layout;
    layout.scale = 4;
    layout.aspect = true;
    EXPECT_EQ(folder.pngOfImage("drawing.img", colours, layout), pictureAsPng(twoByTwo(), colours, layout));
    EXPECT_EQ(FolderFiles::pngNameFor("DRAWING.IMG"), "DRAWING.png");

    EXPECT_THROW(folder.storeImageFromPng("bad.png", "not a png", colours, ColourMatching::Exact), FolderProblem);
    // A colour none of the four: the refusal names the panel's switch, not the converter's
    // command-line option.
    RgbImage red;
    // Every byte is zero except the first, the red of pixel (0, 0).
    red.width = 2;
    red.height = 2;
    red.rgb.assign(12, 0);
    red.rgb[0] = 0xFF;
    try {
        folder.storeImageFromPng("red.png", encodePng(red), colours, ColourMatching::Exact);
        ADD_FAILURE() << "a colour of no palette was taken";
    } catch (const FolderProblem& problem) {
        const std::string text = problem.what();
        EXPECT_NE(text.find("\"Nearest colours\""), std::string::npos) << text;
        EXPECT_EQ(text.find("--nearest"), std::string::npos) << text;
    }
    // With Nearest matching the same PNG is taken.
    EXPECT_EQ(folder.storeImageFromPng("red.png", encodePng(red), colours, ColourMatching::Nearest), "RED.IMG");
    folder.remove("RED.IMG");
    // BAD.IMG holds only a first line, which pngOfImage refuses.
    directory.write("BAD.IMG", "152\r\n");
    EXPECT_THROW(folder.pngOfImage("BAD.IMG", colours, layout), FolderProblem);
    // Only BAD.IMG and DRAWING.IMG remain: the failed stores wrote nothing, RED.IMG was removed,
    // and pngOfImage wrote no file.
    EXPECT_EQ(directory.names(), (std::vector<std::string>{"BAD.IMG", "DRAWING.IMG"}));
}

}  // namespace
}  // namespace tambri
