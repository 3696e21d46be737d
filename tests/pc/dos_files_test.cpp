/*
 * Tests how DosFiles maps a host directory onto DOS-style files: names fold to 8.3 capitals and
 * are found without regard to case, lines end in CR LF, numbers are read between separators, at
 * most fifteen file numbers are open, and a written file replaces the old one only when closed.
 * One test runs this program again with a file size limit to check that a failed write leaves the
 * old file alone. Other tests cover how errno values become the PC's failure codes, and how
 * EmulatedPc reports opened names to its host and lays listings out on its display.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "pc/DosFiles.h"
#include "pc/EmulatedPc.h"
#include "pc/OsFailureCodes.h"
#include "platform/Failure.h"
#include "support/FakeHost.h"
#include "support/ProgramProcess.h"
#include "support/TempDirectory.h"

namespace tambri {
namespace {

using tambri::testing::FakeHost;
using tambri::testing::OpenedFile;
using tambri::testing::TempDirectory;

using Names = std::vector<std::string>;

// The failure code `action` raises, or 0 if it raises none.
int failureCodeOf(const std::function<void()>& action) {
    // Only a Failure is caught, so any other exception escapes and gtest reports it against the
    // test. A Failure carrying code 0 would look the same as no failure.
    try {
        action();
    } catch (const Failure& failure) {
        return failure.code();
    }
    return 0;
}

class DosFilesTest : public ::testing::Test {
protected:
    // The close is what makes the lines appear on disk, since an open file for writing does not
    // replace the old one until it is closed.
    void writeFile(std::string_view name, const std::vector<std::string>& lines) {
        const int file = files_.openForWriting(name);
        for (const std::string& line : lines) files_.writeLine(file, line);
        files_.close(file);
    }
    // Every number a file gives until it fails, and the code it fails with.
    std::pair<std::vector<int>, int> readAll(std::string_view name) {
        // The loop below leaves only by a throw, so the returned code is the reason reading
        // stopped, for example InputPastEnd after the last number.
        const int file = files_.openForReading(name);
        std::vector<int> numbers;
        const int code = failureCodeOf([&] {
            for (;;) numbers.push_back(files_.readNumber(file));
        });
        // The file stays open after a read failure and still holds one of the fifteen numbers, so
        // it is closed here.
        files_.close(file);
        return {numbers, code};
    }

    // directory_ is declared before files_, so the directory exists before DosFiles is built on
    // its path and is removed only after it.
    TempDirectory directory_;
    DosFiles files_{directory_.path()};
};

TEST_F(DosFilesTest, LinesEndInCarriageReturnAndLineFeedWithNothingAfter) {
    // Blanks are kept as typed and an empty line still gets its CR LF. The expected bytes stop
    // right after the last CR LF.
    writeFile("TMB.INI", {"C", " 79 ", "", " 7 , 0 "});
    EXPECT_EQ(directory_.read("TMB.INI"), "C\r\n 79 \r\n\r\n 7 , 0 \r\n");
    EXPECT_EQ(directory_.names(), Names{"TMB.INI"});
}

TEST_F(DosFilesTest, NewFilesGetTheirDosNameInCapitals) {
    struct Case {
        std::string typed;
        std::string created;
    };
    // The base is cut to eight characters and the extension to three, so abcdefghij.img becomes
    // ABCDEFGH.IMG. A trailing dot with no extension is dropped.
    const Case cases[] = {
        {"house.img", "HOUSE.IMG"},
        {"abcdefghij.img", "ABCDEFGH.IMG"},
        {"house.image", "HOUSE.IMA"},
        {"tmb", "TMB"},
        {"Mixed.In", "MIXED.IN"},
        {"a-b_c!.x1", "A-B_C!.X1"},
        {"house.", "HOUSE"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.typed);
        // Each case gets its own directory so the created name is the only entry to compare.
        const TempDirectory fresh;
        DosFiles freshFiles(fresh.path());
        freshFiles.close(freshFiles.openForWriting(test.typed));
        EXPECT_EQ(fresh.names(), Names{test.created});
    }
}

TEST_F(DosFilesTest, AnExistingFileIsFoundWithoutRegardToCase) {
    // The lowercase file already on disk is rewritten under its own name rather than joined by a
    // second, capitalised file.
    directory_.write("house.img", "1\r\n");
    writeFile("HOUSE.IMG", {"2"});
    EXPECT_EQ(directory_.names(), Names{"house.img"});
    EXPECT_EQ(directory_.read("house.img"), "2\r\n");
    EXPECT_EQ(readAll("House.Img").first, std::vector<int>{2});

    // Where case alone tells two files apart, the capitals DOS would use win.
    directory_.write("HOUSE.IMG", "3\r\n");
    // Both house.img and HOUSE.IMG exist now, and reading either spelling gives 3 from HOUSE.IMG.
    EXPECT_EQ(readAll("house.img").first, std::vector<int>{3});
}

TEST_F(DosFilesTest, NamesDosWouldRefuseAreBadFileNames) {
    // These cover an empty name or base, more than one dot, path separators, a drive colon,
    // blanks, wildcards, characters DOS keeps for itself, and stray bytes.
    const std::string refused[] = {
        "",    ".img", ".",   "..",  "a.b.c", "a/b", "../x", "..\\x", "c:x",  "a b",  "a*",   "a?",   "x+y",
        "a,b", "a;b",  "a<b", "a>b", "a=b",   "a[b", "a]b",  "a|b",   "a\"b", "a\tb", "\x01", "\x82", "nm.\x7f",
    };
    for (const std::string& name : refused) {
        SCOPED_TRACE("\"" + name + "\"");
        EXPECT_EQ(failureCodeOf([&] { files_.openForWriting(name); }), FailureCode::BadFileName);
        EXPECT_EQ(failureCodeOf([&] { files_.openForReading(name); }), FailureCode::BadFileName);
    }
    // No refused name, for reading or writing, leaves a file behind.
    EXPECT_EQ(directory_.names(), Names{});
}

TEST_F(DosFilesTest, ADirectoryInTheNamesPlaceIsRefusedAtOpen) {
    // The directory is made in lowercase and is still matched by the capitals name opened below.
    std::filesystem::create_directory(directory_.path() / "tmb.ini");
    try {
        files_.openForWriting("TMB.INI");
        FAIL() << "a directory was opened for writing";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.code(), FailureCode::PathFileAccessError);
        // The message must name the file in its DOS capitals.
        EXPECT_NE(std::string(failure.what()).find("TMB.INI"), std::string::npos) << failure.what();
    }
    EXPECT_EQ(failureCodeOf([&] { files_.openForReading("tmb.ini"); }), FailureCode::PathFileAccessError);
    EXPECT_EQ(directory_.names(), Names{"tmb.ini"});
    // Nothing was created inside the directory either.
    EXPECT_TRUE(std::filesystem::is_empty(directory_.path() / "tmb.ini"));
}

TEST_F(DosFilesTest, AReadOnlyFileIsRefusedAndKept) {
    directory_.write("LOCKED.IMG", "old\r\n");
    std::filesystem::permissions(
        directory_.path() / "LOCKED.IMG",
        std::filesystem::perms::owner_read | std::filesystem::perms::group_read | std::filesystem::perms::others_read);
    // The refusal comes at open, before any line could be written.
    EXPECT_EQ(failureCodeOf([&] { files_.openForWriting("locked.img"); }), FailureCode::PermissionDenied);
    EXPECT_EQ(directory_.read("LOCKED.IMG"), "old\r\n");
    EXPECT_EQ(directory_.names(), Names{"LOCKED.IMG"});
}

TEST_F(DosFilesTest, TheOldFileStaysUntilTheNewOneIsClosedWhole) {
    directory_.write("TMB.INI", "old\r\n");
    ::chmod((directory_.path() / "TMB.INI").c_str(), 0640);
    const int file = files_.openForWriting("TMB.INI");
    files_.writeLine(file, "new");
    EXPECT_EQ(directory_.read("TMB.INI"), "old\r\n");
    // The written line is not yet in TMB.INI, and the listing shows only that name, so the data
    // waiting for the close is kept out of sight.
    EXPECT_EQ(files_.list("*.*"), Names{"TMB.INI"});  // the file being written is not seen
    files_.close(file);
    EXPECT_EQ(directory_.read("TMB.INI"), "new\r\n");
    EXPECT_EQ(directory_.names(), Names{"TMB.INI"});
    struct stat status {};
    ASSERT_EQ(::stat((directory_.path() / "TMB.INI").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640U);
}

TEST_F(DosFilesTest, ClosingAllKeepsWhatWasWritten) {
    const int first = files_.openForWriting("ZORUZA.INI");
    files_.writeLine(first, "A");
    files_.writeLine(first, " 15 , 1 ");
    const int second = files_.openForWriting("OTHER.TXT");
    // closeAll commits both files, and OTHER.TXT, which got no lines, becomes an empty file.
    files_.closeAll();
    EXPECT_EQ(directory_.read("ZORUZA.INI"), "A\r\n 15 , 1 \r\n");
    EXPECT_EQ(directory_.read("OTHER.TXT"), "");
    EXPECT_EQ(directory_.names(), (Names{"OTHER.TXT", "ZORUZA.INI"}));
    // closeAll also freed the numbers, so closing one again is a BadFileNumber.
    EXPECT_EQ(failureCodeOf([&] { files_.close(second); }), FailureCode::BadFileNumber);
}

// A write that fails (here because the process may not make files larger than a few bytes)
// must leave the old file as it was and nothing else behind. The limit may only hold for a
// process of its own, so the test starts itself again as one: the child writes past the limit
// and closes the file, the parent looks at what it left.
constexpr const char* kLimitedWriter = "TAMBRI_TEST_LIMITED_WRITER";  // "each:DIRECTORY" or "all:DIRECTORY"

// The child's part: how is each:DIRECTORY or all:DIRECTORY, and everything after the first colon
// is taken as the directory.
void writePastTheLimit(const std::string& how) {
    const bool closeEach = how.starts_with("each:");
    // With SIGXFSZ ignored, a write past the size limit fails with EFBIG instead of ending the
    // process. The errno table below puts EFBIG with ENOSPC.
    std::signal(SIGXFSZ, SIG_IGN);
    DosFiles childFiles(how.substr(how.find(':') + 1));
    // The lowercase name matches the parent's DATA.TXT, so this write is meant to replace the old
    // contents.
    const int file = childFiles.openForWriting("data.txt");
    std::string message;
    const int code = failureCodeOf([&] {
        try {
            // One hundred lines of 21 characters plus CR LF make 2300 bytes, far past the 64-byte
            // limit the parent sets.
            for (int line = 0; line < 100; ++line) childFiles.writeLine(file, "a line of some length");
        } catch (const Failure& failure) {
            message = failure.what();
            // The rethrow lets failureCodeOf still return the code once the message has been kept.
            throw;
        }
    });
    EXPECT_EQ(code, FailureCode::DiskFull);
    EXPECT_NE(message.find("DATA.TXT"), std::string::npos) << message;
    // Closing after the failed write must not throw, whether the file is closed alone or with all
    // files.
    EXPECT_EQ(failureCodeOf([&] {
                  if (closeEach) {
                      childFiles.close(file);
                  } else {
                      childFiles.closeAll();
                  }
              }),
              0);
}

TEST_F(DosFilesTest, AFailedWriteLeavesTheOldFileAndNoTemporary) {
    // Only the child has this variable set. It returns after its part so it does not start
    // children of its own.
    if (const char* how = std::getenv(kLimitedWriter)) {
        writePastTheLimit(how);
        return;
    }
    const ::testing::TestInfo& self = *::testing::UnitTest::GetInstance()->current_test_info();
    directory_.write("DATA.TXT", "old contents\r\n");
    for (const bool closeEach : {true, false}) {
        SCOPED_TRACE(closeEach ? "closed alone" : "closed with all files");
        testing::ProcessOptions options;
        // /proc/self/exe is the running program on Linux, so the child runs the same test binary.
        options.program = std::filesystem::read_symlink("/proc/self/exe");
        options.arguments = {std::string("--gtest_filter=") + self.test_suite_name() + "." + self.name()};
        options.environment = {std::string(kLimitedWriter) + "=" + (closeEach ? "each:" : "all:") +
                               directory_.path().string()};
        // The child runs this one test whole, whatever share of the tests this run was given.
        options.environmentRemoved = {
            "GTEST_OUTPUT", "GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_SHARD_STATUS_FILE"};
        // The limit is applied to the child alone, so the parent can still write and read DATA.TXT
        // freely.
        options.fileSizeLimit_bytes = 64;
        const testing::ProcessResult child = testing::runProgram(options);
        EXPECT_EQ(child.exitStatus, 0) << child.output << child.errors;
        // The child's own EXPECTs fail only inside it, so its exit status and summary line carry
        // them back here.
        EXPECT_NE(child.output.find("[  PASSED  ] 1 test."), std::string::npos) << child.output;
        EXPECT_EQ(directory_.read("DATA.TXT"), "old contents\r\n");
        // A single name shows that whatever the child wrote into before closing was removed.
        EXPECT_EQ(directory_.names(), Names{"DATA.TXT"});
    }
}

TEST(OsFailureCodes, OperatingSystemErrorsBecomeThePcsCodes) {
    struct Case {
        int errorNumber;
        int code;
    };
    // Several errno values share one code: ENOSPC, EDQUOT and EFBIG give the same code, as do
    // ENAMETOOLONG, EINVAL and EILSEQ.
    const Case cases[] = {
        {ENOENT, 53},
        {ENOSPC, 61},
        {EDQUOT, 61},
        {EFBIG, 61},
        {EMFILE, 67},
        {ENFILE, 67},
        {EACCES, 70},
        {EPERM, 70},
        {EROFS, 70},
        {ETXTBSY, 70},
        {EIO, 72},
        {EISDIR, 75},
        {ENOTDIR, 76},
        {ENAMETOOLONG, 64},
        {EINVAL, 64},
        {EILSEQ, 64},
        {EBUSY, 57},
        {ELOOP, 57},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string("errno ") + std::to_string(test.errorNumber));
        EXPECT_EQ(failureCodeOfErrno(test.errorNumber), test.code);
    }
}

TEST_F(DosFilesTest, NumbersAreReadBetweenSeparatorsUpToTheEndOfFileCharacter) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<int> numbers;
        int endCode;
    };
    // Separators are commas, blanks, tabs, CR and LF, but not semicolons. Character 0x1A ends
    // input even with bytes after it. Halves round away from zero, so 2.5 gives 3 and -2.5 gives
    // -3. Values must fit -32768 to 32767, and -32768.5 rounds to -32769, which is too large. An
    // item of "1." and 253 zeros is 255 characters and reads as 1; one more zero makes it a
    // TypeMismatch.
    const Case cases[] = {
        {"one a line", "152\r\n2\r\n-3\r\n", {152, 2, -3}, FailureCode::InputPastEnd},
        {"commas, blanks, tabs", "1,2 3\t4 , ,5\n6", {1, 2, 3, 4, 5, 6}, FailureCode::InputPastEnd},
        {"end-of-file character",
         "7\r\n8\r\n\x1a"
         "9\r\n",
         {7, 8},
         FailureCode::InputPastEnd},
        {"end-of-file character ends an item", "7\x1a", {7}, FailureCode::InputPastEnd},
        {"empty file", "", {}, FailureCode::InputPastEnd},
        {"separators only", " ,\r\n ", {}, FailureCode::InputPastEnd},
        {"rounded", "2.5 -2.5 1E2 +4", {3, -3, 100, 4}, FailureCode::InputPastEnd},
        {"limits", "32767 -32768 32768", {32767, -32768}, FailureCode::Overflow},
        {"rounds past the limit", "-32768.5", {}, FailureCode::Overflow},
        {"text", "1 abc 2", {1}, FailureCode::TypeMismatch},
        {"number then text", "12abc", {}, FailureCode::TypeMismatch},
        {"a sign alone", "-", {}, FailureCode::TypeMismatch},
        {"semicolon is no separator", "1;2", {}, FailureCode::TypeMismatch},
        {"255 characters", "1." + std::string(253, '0'), {1}, FailureCode::InputPastEnd},
        {"256 characters", "1." + std::string(254, '0'), {}, FailureCode::TypeMismatch},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        directory_.write("NUMBERS.IMG", test.bytes);
        // readAll stops at the first failure, so in "1 abc 2" the 2 is never read.
        const auto [numbers, code] = readAll("numbers.img");
        EXPECT_EQ(numbers, test.numbers);
        EXPECT_EQ(code, test.endCode);
    }
}

TEST_F(DosFilesTest, AHugeItemIsRefusedWithoutBeingKept) {
    // The single 10 MiB item, far past 255 characters, gives a TypeMismatch and no number.
    directory_.write("HUGE.IMG", std::string(10 * 1024 * 1024, '7'));
    const auto [numbers, code] = readAll("HUGE.IMG");
    EXPECT_EQ(numbers, std::vector<int>{});
    EXPECT_EQ(code, FailureCode::TypeMismatch);
}

TEST_F(DosFilesTest, ReadingAndWritingFailures) {
    // File numbers 3, 0 and 16 are not open here, and 16 lies past the fifteen numbers handed out.
    EXPECT_EQ(failureCodeOf([&] { files_.openForReading("MISSING.IMG"); }), FailureCode::FileNotFound);
    EXPECT_EQ(failureCodeOf([&] { files_.writeLine(3, "x"); }), FailureCode::BadFileNumber);
    EXPECT_EQ(failureCodeOf([&] { files_.readNumber(0); }), FailureCode::BadFileNumber);
    EXPECT_EQ(failureCodeOf([&] { files_.close(16); }), FailureCode::BadFileNumber);

    const int writing = files_.openForWriting("A.TXT");
    EXPECT_EQ(failureCodeOf([&] { files_.readNumber(writing); }), FailureCode::BadFileMode);
    files_.close(writing);
    const int reading = files_.openForReading("A.TXT");
    EXPECT_EQ(failureCodeOf([&] { files_.writeLine(reading, "x"); }), FailureCode::BadFileMode);
    files_.close(reading);
    // A number that is already closed counts as never opened.
    EXPECT_EQ(failureCodeOf([&] { files_.close(reading); }), FailureCode::BadFileNumber);
}

TEST_F(DosFilesTest, FifteenFilesAtOnce) {
    directory_.write("A.TXT", "1");
    std::vector<int> numbers;
    numbers.reserve(15);
    // Numbers are handed out from 1 upwards, so fifteen opens give 1 through 15.
    for (int count = 0; count < 15; ++count) numbers.push_back(files_.openForReading("A.TXT"));
    EXPECT_EQ(numbers.front(), 1);
    EXPECT_EQ(numbers.back(), 15);
    EXPECT_EQ(failureCodeOf([&] { files_.openForReading("A.TXT"); }), FailureCode::TooManyFiles);
    EXPECT_EQ(failureCodeOf([&] { files_.openForWriting("B.TXT"); }), FailureCode::TooManyFiles);
    // The refused open for writing created no B.TXT.
    EXPECT_EQ(directory_.names(), Names{"A.TXT"});
    files_.close(4);
    // The only free number, 4, is handed out again.
    EXPECT_EQ(files_.openForReading("A.TXT"), 4);
}

TEST_F(DosFilesTest, ListingMatchesDosPatternsWithoutRegardToCase) {
    for (const char* name : {"b.img",
                             "A.IMG",
                             "AB.IMG",
                             "A-B.IMG",
                             "c.txt",
                             "NOEXT",
                             "toolongname.img",
                             "house.image",
                             ".hidden.img",
                             "x y.img"}) {
        directory_.write(name, "");
    }
    std::filesystem::create_directory(directory_.path() / "DIR.IMG");
    struct Case {
        std::string pattern;
        Names names;
    };
    // Only names DOS could make are listed, in capitals: too long bases or extensions, a leading
    // dot, a blank and the directory DIR.IMG are left out. A.IMG comes before A-B.IMG although '-'
    // is below '.' in ASCII, so the order is not a plain comparison of whole names. The pattern *
    // matches only names without an extension.
    const Case cases[] = {
        {"*.IMG", {"A.IMG", "A-B.IMG", "AB.IMG", "B.IMG"}},
        {"*.img", {"A.IMG", "A-B.IMG", "AB.IMG", "B.IMG"}},
        {"A?.IMG", {"A.IMG", "AB.IMG"}},
        {"*", {"NOEXT"}},
        {"*.*", {"A.IMG", "A-B.IMG", "AB.IMG", "B.IMG", "C.TXT", "NOEXT"}},
        {"*.BAS", {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.pattern);
        EXPECT_EQ(files_.list(test.pattern), test.names);
    }
    // Names DOS could not have made are not found either.
    EXPECT_EQ(failureCodeOf([&] { files_.openForReading("toolongn.img"); }), FailureCode::FileNotFound);
}

class FilesOfThePc : public ::testing::Test {
protected:
    TempDirectory directory_;
    FakeHost host_;
    // pc_ is declared last, so host_ and the directory exist before it is built.
    EmulatedPc pc_{host_, directory_.path()};
};

TEST_F(FilesOfThePc, OpeningTellsTheHostTheDosName) {
    directory_.write("house.img", "4\r\n");
    pc_.close(pc_.openForReading("House.Img"));
    pc_.close(pc_.openForWriting("tmb.ini"));
    // The host gets the DOS capitals name for both kinds of access, whatever case was typed.
    EXPECT_EQ(host_.openedFiles,
              (std::vector<OpenedFile>{{FileAccess::Read, "HOUSE.IMG"}, {FileAccess::Write, "TMB.INI"}}));
    EXPECT_EQ(failureCodeOf([&] { pc_.openForReading("NONE.IMG"); }), FailureCode::FileNotFound);
    // A failed open is not reported to the host.
    EXPECT_EQ(host_.openedFiles.size(), 2U);
}

TEST_F(FilesOfThePc, ListingInColumnsThirteenApart) {
    for (const char* name : {"G.IMG", "F.IMG", "E.IMG", "D.IMG", "C.IMG", "B.IMG", "A.IMG"}) directory_.write(name, "");
    pc_.listFiles("*.IMG");
    // Each entry is the base padded to eight characters, a dot and the extension, 12 characters
    // plus one blank, so entries start 13 apart: six fill 77 of the 80 columns and the seventh
    // goes to the next row.
    const std::string entries = "A       .IMG B       .IMG C       .IMG D       .IMG E       .IMG F       .IMG";
    EXPECT_EQ(pc_.display().text.rowCharacters(1), entries + std::string(80 - entries.size(), ' '));
    EXPECT_EQ(pc_.display().text.rowCharacters(2), "G       .IMG" + std::string(68, ' '));
    EXPECT_EQ(pc_.cursorRow(), 3);
    EXPECT_EQ(pc_.cursorColumn(), 1);

    pc_.enterGraphicsMode();
    pc_.listFiles("*.img");
    // Rows here are 40 columns wide: three entries take 38 and two blanks fill the row, so G falls
    // on row 3 and the cursor ends on row 4.
    EXPECT_EQ(pc_.display().text.rowCharacters(1), "A       .IMG B       .IMG C       .IMG  ");
    EXPECT_EQ(pc_.display().text.rowCharacters(3), "G       .IMG" + std::string(28, ' '));
    EXPECT_EQ(pc_.cursorRow(), 4);
}

TEST_F(FilesOfThePc, ListingWithNoMatchFailsAndWritesNothing) {
    directory_.write("TMB.INI", "");
    // TMB.INI does not match, so the listing fails, and neither the screen nor the cursor changes.
    EXPECT_EQ(failureCodeOf([&] { pc_.listFiles("*.IMG"); }), FailureCode::FileNotFound);
    EXPECT_EQ(pc_.display().text.rowCharacters(1), std::string(80, ' '));
    EXPECT_EQ(pc_.cursorRow(), 1);
}

}  // namespace
}  // namespace tambri
