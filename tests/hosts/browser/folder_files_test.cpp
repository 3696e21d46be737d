#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "hosts/browser/FolderFiles.h"
#include "imgtool/ImageFileConversion.h"
#include "imgtool/PngConversion.h"
#include "support/TempDirectory.h"

namespace tambri {
namespace {

using testing::TempDirectory;

}  // namespace

// For readable failures.
std::ostream& operator<<(std::ostream& out, const FolderEntry& entry) {
    return out << entry.name << " (" << entry.size_bytes << ")";
}

namespace {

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
    const std::vector<FolderEntry> expected = {
        {"A.IMG", 1}, {"A-.IMG", 1}, {"HOUSE.IMG", 9}, {"LANDSCAP.IMG", 13}, {"NOTES.TEX", 10}, {"README", 6}};
    EXPECT_EQ(folder.list(), expected);
}

TEST(FolderFilesTest, NamesDosRefusesAreRefusedAndNothingIsWritten) {
    const TempDirectory directory;
    FolderFiles folder(directory.path());
    for (const char* name : {"my file.img", "a.b.c", "../up.img", "dir/in.img", "c:x.img", "what?.img", ".img", ""}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(folder.store(name, "1"), FolderProblem);
    }
    EXPECT_TRUE(directory.names().empty());
}

TEST(FolderFilesTest, AStoredNameReplacesTheFileDosTakesForItWhateverItsCase) {
    const TempDirectory directory;
    directory.write("house.img", "old");
    FolderFiles folder(directory.path());
    EXPECT_EQ(folder.store("HOUSE.IMG", "new"), "house.img");
    EXPECT_EQ(directory.names(), std::vector<std::string>{"house.img"});
    EXPECT_EQ(folder.read("House.Img"), "new");
}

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
    directory.write("BAD.IMG", "152\r\n");
    EXPECT_THROW(folder.pngOfImage("BAD.IMG", colours, layout), FolderProblem);
    EXPECT_EQ(directory.names(), (std::vector<std::string>{"BAD.IMG", "DRAWING.IMG"}));
}

}  // namespace
}  // namespace tambri
