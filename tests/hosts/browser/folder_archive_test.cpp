/*
 * Tests FolderArchive, which writes a FolderFiles folder's DOS-named files into one zip and reads
 * a zip back into a list of files checked against a target folder. Each file in that list carries
 * its DOS name, its bytes and a flag; only TMB.INI, which the target already holds, is flagged
 * true here. read takes the zip's path, the zip name used in messages, and the folder, and throws
 * FolderProblem when any member is refused. restore then writes the list into the folder. makeZip
 * builds zips with minizip directly, so tests can include members that write never produces.
 */
#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <string>
#include <vector>

#include "hosts/browser/FolderArchive.h"
#include "support/TempDirectory.h"

namespace tambri {
namespace {

using testing::TempDirectory;

// A file for a zip made here: `size_bytes` bytes of `fill`, or `bytes` when given.
struct Member {
    // Written into the zip exactly as given, so it may hold folders, blanks or lowercase.
    std::string name;
    std::string bytes;
    // Zero means `bytes` is written; any other value writes that many bytes of `fill` and ignores
    // `bytes`.
    std::uintmax_t size_bytes = 0;
    char fill = '0';
};

// A zip made by minizip itself, for what Download all never makes.
void makeZip(const std::filesystem::path& path, const std::vector<Member>& members) {
    // A failing ASSERT here returns from makeZip only, and the calling test then goes on with a
    // partial or missing zip.
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(zip, nullptr);
    for (const Member& member : members) {
        // Zero-initialised, so the member gets no date or attributes.
        const zip_fileinfo info{};
        // Deflated at the fastest level, with no extra fields and no comment.
        ASSERT_EQ(zipOpenNewFileInZip(
                      zip, member.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, Z_BEST_SPEED),
                  ZIP_OK);
        if (member.size_bytes == 0) {
            ASSERT_EQ(zipWriteInFileInZip(zip, member.bytes.data(), static_cast<unsigned>(member.bytes.size())),
                      ZIP_OK);
        } else {
            // Large members are written in 1 MiB chunks, so no buffer of the whole size is built;
            // a 100 MB member takes exactly 100 chunks.
            const std::string chunk(1024 * 1024, member.fill);
            for (std::uintmax_t written = 0; written < member.size_bytes; written += chunk.size()) {
                // The last chunk is cut to whatever remains, so a size one byte past a chunk
                // boundary ends with a 1-byte write.
                const auto length =
                    static_cast<unsigned>(std::min<std::uintmax_t>(chunk.size(), member.size_bytes - written));
                ASSERT_EQ(zipWriteInFileInZip(zip, chunk.data(), length), ZIP_OK);
            }
        }
        ASSERT_EQ(zipCloseFileInZip(zip), ZIP_OK);
    }
    ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
}

// Only the four DOS-named files are archived; "not a dos name.txt" is skipped, hence 4. The
// expected list below is in name order.
TEST(FolderArchiveTest, EveryFileComesBackByteForByteUnderItsDosName) {
    const TempDirectory from;
    from.write("HOUSE.IMG", "152\r\n5\r\n3\r\n");
    from.write("TMB.INI", "C:\r\n79\r\n");
    // The explicit length keeps the leading NUL, which a C string would end at.
    from.write("BINARY", std::string("\0\x01\xFF\x1A\r\n", 6));
    from.write("EMPTY.TXT", "");
    from.write("not a dos name.txt", "unseen");
    const TempDirectory scratch;
    const std::filesystem::path zip = scratch.path() / "all.zip";
    EXPECT_EQ(FolderArchive::write(FolderFiles(from.path()), zip), 4U);

    const TempDirectory to;
    // The old TMB.INI in the target is why that file comes back flagged true, and it must survive
    // read unchanged.
    to.write("TMB.INI", "old");
    FolderFiles folder(to.path());
    const std::vector<FolderArchive::File> files = FolderArchive::read(zip, "all.zip", folder);
    const std::vector<FolderArchive::File> expected = {
        {"BINARY", std::string("\0\x01\xFF\x1A\r\n", 6), false},
        {"EMPTY.TXT", "", false},
        {"HOUSE.IMG", "152\r\n5\r\n3\r\n", false},
        {"TMB.INI", "C:\r\n79\r\n", true},
    };
    EXPECT_EQ(files, expected);
    EXPECT_EQ(to.read("TMB.INI"), "old") << "reading writes nothing";

    // restore overwrites TMB.INI and adds the other three, giving exactly the four archived names.
    FolderArchive::restore(files, folder);
    EXPECT_EQ(to.names(), (std::vector<std::string>{"BINARY", "EMPTY.TXT", "HOUSE.IMG", "TMB.INI"}));
    for (const FolderArchive::File& file : expected) EXPECT_EQ(to.read(file.name), file.bytes) << file.name;
}

// Member names are mapped as an upload's would be: the base is cut to eight characters, the
// extension to three, and both are upper-cased.
TEST(FolderArchiveTest, NamesFollowTheDosRulesOfAnUpload) {
    const TempDirectory scratch;
    makeZip(scratch.path() / "names.zip", {{"landscape.img", "1"}, {"notes.text", "2"}});
    const TempDirectory to;
    const std::vector<FolderArchive::File> files =
        FolderArchive::read(scratch.path() / "names.zip", "names.zip", FolderFiles(to.path()));
    ASSERT_EQ(files.size(), 2U);
    EXPECT_EQ(files[0].name, "LANDSCAP.IMG");
    EXPECT_EQ(files[1].name, "NOTES.TEX");
}

// A zip with anything the folder cannot take is refused whole, saying why, and nothing of it
// is written.
TEST(FolderArchiveTest, AZipTheFolderCannotTakeIsRefusedAndNothingIsWritten) {
    struct Case {
        const char* what;
        std::vector<Member> members;
        const char* problemHolds;
    };
    // kMostFiles + 1 members, one past the limit; the expected "513 files" text means kMostFiles
    // is 512.
    std::vector<Member> tooMany;
    for (std::size_t number = 0; number <= FolderArchive::kMostFiles; ++number)
        tooMany.push_back({"F" + std::to_string(number), "x"});
    // Several rows put an acceptable GOOD.IMG first, so the refusal must cover the whole zip, not
    // just the bad member.
    const std::vector<Case> cases = {
        {"a path out of the folder", {{"GOOD.IMG", "1"}, {"../UP.IMG", "2"}}, "\"../UP.IMG\", a name with a folder"},
        {"a folder", {{"GOOD.IMG", "1"}, {"PICTURES/HOUSE.IMG", "2"}}, "a name with a folder"},
        {"a folder's own entry", {{"PICTURES/", ""}}, "a name with a folder"},
        {"a backslash", {{"SUB\\X.IMG", "2"}}, "a name with a folder"},
        {"a name DOS refuses",
         {{"GOOD.IMG", "1"}, {"my file.img", "2"}},
         "\"my file.img\" in it is no DOS file name: it holds a blank"},
        {"two names for one DOS file", {{"house.img", "1"}, {"HOUSE.IMG", "2"}}, "two files DOS calls HOUSE.IMG"},
        {"a member of 100 MB",
         {{"GOOD.IMG", "1"}, {"HUGE.IMG", "", 100ULL * 1024 * 1024}},
         "\"HUGE.IMG\" in it is 100 MB"},
        {"a member one byte too large",
         {{"BIG.IMG", "", FolderFiles::kLargestFile_bytes + 1, '7'}},
         "\"BIG.IMG\" in it is"},
        {"more files than a DOS folder holds", tooMany, "it holds 513 files"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        const TempDirectory scratch;
        makeZip(scratch.path() / "bad.zip", row.members);
        const TempDirectory to;
        to.write("KEEP.IMG", "kept");
        FolderFiles folder(to.path());
        // read must throw. If it returns instead, ADD_FAILURE records the failure without
        // stopping, so the folder checks below still run.
        try {
            FolderArchive::read(scratch.path() / "bad.zip", "bad.zip", folder);
            ADD_FAILURE() << "taken";
        } catch (const FolderProblem& problem) {
            const std::string text = problem.what();
            // The message names the zip by the display name passed in, not by its scratch path.
            EXPECT_NE(text.find("\"bad.zip\" is not restored"), std::string::npos) << text;
            EXPECT_NE(text.find(row.problemHolds), std::string::npos) << text;
        }
        // After every refusal the target holds only its untouched KEEP.IMG.
        EXPECT_EQ(to.names(), std::vector<std::string>{"KEEP.IMG"});
        EXPECT_EQ(to.read("KEEP.IMG"), "kept");
    }
}

TEST(FolderArchiveTest, WhatIsNoZipOrIsDamagedIsRefused) {
    const TempDirectory scratch;
    scratch.write("text.zip", "This is a note, not a zip.");
    makeZip(scratch.path() / "damaged.zip", {{"HOUSE.IMG", std::string(4000, 'x')}});
    // A byte of the compressed data changed: the checksum no longer matches.
    std::string damaged = scratch.read("damaged.zip");
    // A local header is 30 fixed bytes followed by the name, and makeZip writes no extra field, so
    // the compressed data starts at 39. Adding 2 gives byte 41.
    const std::size_t data = 30 + std::string("HOUSE.IMG").size() + 2;
    // Flipping the low bit changes exactly one data byte.
    damaged[data] = static_cast<char>(damaged[data] ^ 0x01);
    scratch.write("damaged.zip", damaged);
    const TempDirectory to;
    for (const char* name : {"text.zip", "damaged.zip"}) {
        SCOPED_TRACE(name);
        // Both the non-zip and the damaged zip must fail as FolderProblem, not as some other
        // exception.
        EXPECT_THROW(FolderArchive::read(scratch.path() / name, name, FolderFiles(to.path())), FolderProblem);
    }
    EXPECT_TRUE(to.names().empty());
    // Exactly kLargestArchive_bytes passes and one byte more throws, so the limit is inclusive.
    EXPECT_NO_THROW(FolderArchive::checkSize("all.zip", FolderArchive::kLargestArchive_bytes));
    EXPECT_THROW(FolderArchive::checkSize("all.zip", FolderArchive::kLargestArchive_bytes + 1), FolderProblem);
}

}  // namespace
}  // namespace tambri
