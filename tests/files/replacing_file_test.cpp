/*
 * Tests ReplacingFile, which collects written bytes and puts them at a path only when committed.
 * It has two target kinds: a named output writes through whatever the name leads to, and a
 * directory entry replaces the name itself. The tests show that the old file stays exactly as it
 * was until commit, after an abandon, and when the object goes out of scope uncommitted. They also
 * cover failed commits, the modes of written files, write errors reported again at commit, and
 * sweeping away leftover temporaries that nobody holds.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "files/ReplacingFile.h"
#include "support/TempDirectory.h"

namespace tambri {
namespace {

namespace fs = std::filesystem;
using Kind = ReplacingFile::Target;
using Names = std::vector<std::string>;
using testing::sortedNames;
using testing::TempDirectory;

// Tests that must hold for both kinds loop over this array.
constexpr Kind kKinds[] = {Kind::NamedOutput, Kind::DirectoryEntry};

const char* kindName(Kind kind) { return kind == Kind::NamedOutput ? "named output" : "directory entry"; }

// The error number of the std::system_error `action` throws, or 0 if it throws none.
int errorNumberOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::system_error& error) {
        return error.code().value();
    }
    // Only std::system_error is caught here; any other exception leaves the call and fails the
    // test.
    return 0;
}

unsigned modeOf(const fs::path& path) {
    struct stat status {};
    // ~0U can never equal a mode masked to 07777, so a missing file fails the comparison instead
    // of matching an expected mode.
    if (::stat(path.c_str(), &status) != 0) return ~0U;
    // Keeps the permission, setuid, setgid and sticky bits and drops the file-type bits.
    return status.st_mode & 07777;
}

// Sets the process's file mode mask for as long as it lives.
class UmaskFor {
public:
    // umask returns the previous mask, which the destructor restores so later tests run with the
    // process's usual mask.
    explicit UmaskFor(mode_t mask) : previous_(::umask(mask)) {}
    ~UmaskFor() { ::umask(previous_); }
    UmaskFor(const UmaskFor&) = delete;
    UmaskFor& operator=(const UmaskFor&) = delete;

private:
    mode_t previous_;
};

TEST(ReplacingFileTest, TheBytesLandWholeOnCommitAndNothingElseIsLeft) {
    std::string megabyte;
    // Decimal numbers joined by CRLF until the text reaches at least 1 << 20 = 1048576 bytes, so
    // each of the two writes is about half a megabyte.
    for (int index = 0; megabyte.size() < (1U << 20); ++index) megabyte += std::to_string(index) + "\r\n";
    struct Case {
        const char* name;
        std::optional<std::string> old;
        std::string bytes;
    };
    const Case cases[] = {
        {"a new file", std::nullopt, "C\r\n 40 \r\n"},
        {"over a longer old file", "old contents, longer than the new\r\n", "new\r\n"},
        {"nothing written over an old file", "old\r\n", ""},
        {"a megabyte in two writes", "old\r\n", megabyte},
    };
    for (const Kind kind : kKinds) {
        for (const Case& test : cases) {
            SCOPED_TRACE(std::string(kindName(kind)) + ", " + test.name);
            const TempDirectory directory;
            if (test.old) directory.write("FILE", *test.old);
            ReplacingFile file(directory.path() / "FILE", kind);
            // Each case is written in two halves split at size / 2: the 9 bytes of the new-file
            // case go as 4 then 5, and the empty case as two empty writes.
            file.write(std::string_view(test.bytes).substr(0, test.bytes.size() / 2));
            file.write(std::string_view(test.bytes).substr(test.bytes.size() / 2));
            // Until the commit the target is exactly as it was.
            if (test.old) {
                EXPECT_EQ(directory.read("FILE"), *test.old);
            } else {
                EXPECT_FALSE(fs::exists(directory.path() / "FILE"));
            }
            file.commit();
            EXPECT_EQ(directory.read("FILE"), test.bytes);
            // Only the target remains, so no temporary was left in the folder under another name.
            EXPECT_EQ(directory.names(), Names{"FILE"});
        }
    }

    const TempDirectory directory;
    directory.write("OUT.png", "an older and longer picture");
    // writeWhole is the one-call form. The link and pipe test below shows it behaves as a named
    // output.
    ReplacingFile::writeWhole(directory.path() / "OUT.png", "picture");
    EXPECT_EQ(directory.read("OUT.png"), "picture");
    EXPECT_EQ(directory.names(), Names{"OUT.png"});
}

TEST(ReplacingFileTest, AFileAbandonedOrLeftUncommittedLeavesTheOldOneAsItWas) {
    for (const Kind kind : kKinds) {
        for (const bool oldFile : {true, false}) {
            for (const bool abandoned : {true, false}) {
                SCOPED_TRACE(std::string(kindName(kind)) + (oldFile ? ", old file" : ", no old file") +
                             (abandoned ? ", abandoned" : ", gone out of scope"));
                const TempDirectory directory;
                if (oldFile) {
                    directory.write("FILE", "old\r\n");
                    ::chmod((directory.path() / "FILE").c_str(), 0604);
                }
                {
                    ReplacingFile file(directory.path() / "FILE", kind);
                    file.write("new contents\r\n");
                    // Both ways of giving up are covered: an explicit abandon, called twice to
                    // show a repeat does no harm, and destruction without a commit.
                    if (abandoned) {
                        file.abandon();
                        file.abandon();  // does nothing the second time
                    }
                }
                if (oldFile) {
                    EXPECT_EQ(directory.read("FILE"), "old\r\n");
                    // The 0604 set above survives along with the contents, and the listing shows
                    // no temporary beside the file.
                    EXPECT_EQ(modeOf(directory.path() / "FILE"), 0604U);
                    EXPECT_EQ(directory.names(), Names{"FILE"});
                } else {
                    // With no old file, nothing at all is created.
                    EXPECT_EQ(directory.names(), Names{});
                }
            }
        }
    }
}

// Something happens to the target's place between the writing and the commit.
TEST(ReplacingFileTest, AFailedCommitThrowsAndLeavesNoTemporary) {
    struct Case {
        const char* name;
        // Runs between the write and the commit to disturb the target's place.
        std::function<void(const fs::path& folder)> meanwhile;
        int errorNumber;
        Names left;  // in the folder, when it is still there
    };
    const std::vector<Case> cases = {
        {"a directory took the target's place",
         [](const fs::path& folder) { fs::create_directory(folder / "FILE"); },
         EISDIR,
         {"FILE"}},
        {"a directory with files took it",
         [](const fs::path& folder) { fs::create_directories(folder / "FILE" / "inner"); },
         EISDIR,
         {"FILE"}},
        {"the folder went", [](const fs::path& folder) { fs::remove_all(folder); }, ENOENT, {}},
    };
    for (const Kind kind : kKinds) {
        for (const Case& test : cases) {
            SCOPED_TRACE(std::string(kindName(kind)) + ", " + test.name);
            const TempDirectory directory;
            const fs::path folder = directory.path() / "folder";
            fs::create_directory(folder);
            ReplacingFile file(folder / "FILE", kind);
            file.write("new\r\n");
            test.meanwhile(folder);
            try {
                file.commit();
                ADD_FAILURE() << "committed";
            } catch (const ReplacingFile::RenameFailure& failure) {
                EXPECT_EQ(failure.code().value(), test.errorNumber) << failure.what();
            }
            if (test.left.empty()) {
                EXPECT_EQ(directory.names(), Names{});
            } else {
                EXPECT_EQ(sortedNames(folder), test.left);
                // The directory that took the target's place is still there, not replaced by the
                // new file.
                EXPECT_TRUE(fs::is_directory(folder / "FILE"));
            }
        }
    }
}

// A directory entry is the name itself: a link there is replaced, never written through.
TEST(ReplacingFileTest, ADirectoryEntryReplacesALinkInsteadOfWritingThroughIt) {
    const TempDirectory outside;
    outside.write("elsewhere", "outside\r\n");
    const TempDirectory directory;
    fs::create_symlink(outside.path() / "elsewhere", directory.path() / "LINKED");
    // DANGLING points at a name that does not exist, so writing through it would create a file
    // outside.
    fs::create_symlink(outside.path() / "missing", directory.path() / "DANGLING");
    for (const std::string name : {"LINKED", "DANGLING"}) {
        SCOPED_TRACE(name);
        ReplacingFile file(directory.path() / name, Kind::DirectoryEntry);
        file.write("new " + name);
        file.commit();
        // symlink_status does not follow links, so this proves the name now holds a regular file
        // itself.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(directory.path() / name)));
        EXPECT_EQ(directory.read(name), "new " + name);
    }
    // The link's target keeps its contents, and no file appeared at the dangling link's end.
    EXPECT_EQ(outside.read("elsewhere"), "outside\r\n");
    EXPECT_EQ(outside.names(), Names{"elsewhere"});
    EXPECT_EQ(directory.names(), (Names{"DANGLING", "LINKED"}));
}

// A named output is whatever the name leads to: a link's file, or a pipe, is written in place.
TEST(ReplacingFileTest, ANamedOutputWritesThroughALinkAndIntoAPipe) {
    const TempDirectory outside;
    outside.write("real", "an older and longer file\r\n");
    const TempDirectory directory;
    fs::create_symlink(outside.path() / "real", directory.path() / "link");
    ReplacingFile::writeWhole(directory.path() / "link", "through the link\r\n");
    EXPECT_TRUE(fs::is_symlink(directory.path() / "link"));
    EXPECT_EQ(outside.read("real"), "through the link\r\n");
    EXPECT_EQ(outside.names(), Names{"real"});

    ASSERT_EQ(::mkfifo((directory.path() / "pipe").c_str(), 0600), 0);
    // The reading end is opened first, with O_NONBLOCK so this open does not wait for a writer, so
    // the pipe has a reader when writeWhole writes.
    const int reader = ::open((directory.path() / "pipe").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    ReplacingFile::writeWhole(directory.path() / "pipe", "into the pipe\n");
    char received[64] = {};
    const ssize_t count = ::read(reader, received, sizeof received);
    ::close(reader);
    // A read count of -1 becomes 0 through the max, giving an empty string that fails the
    // comparison.
    EXPECT_EQ(std::string(received, static_cast<std::size_t>(std::max<ssize_t>(count, 0))), "into the pipe\n");
    // The pipe is still a pipe: no regular file was renamed over it.
    EXPECT_TRUE(fs::is_fifo(directory.path() / "pipe"));
    EXPECT_EQ(directory.names(), (Names{"link", "pipe"}));
}

// A named output gets the mode any new file gets; a directory entry that replaces a file keeps
// that file's permissions.
TEST(ReplacingFileTest, ModeOfTheWrittenFile) {
    // 0666 with the bits of 027 removed leaves 0640, the mode each case expects for a file created
    // new.
    const UmaskFor mask(027);
    struct Case {
        Kind kind;
        std::optional<unsigned> oldMode;
        unsigned mode;
    };
    // A named output over an old 0600 file still ends at 0640, so it does not keep the old mode. A
    // directory entry keeps 0604, and even 0755.
    const Case cases[] = {
        {Kind::NamedOutput, std::nullopt, 0640},
        {Kind::NamedOutput, 0600, 0640},
        {Kind::DirectoryEntry, std::nullopt, 0640},
        {Kind::DirectoryEntry, 0604, 0604},
        {Kind::DirectoryEntry, 0755, 0755},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(kindName(test.kind)) + " over mode " +
                     (test.oldMode ? std::to_string(*test.oldMode) : "none"));
        const TempDirectory directory;
        if (test.oldMode) {
            directory.write("FILE", "old\r\n");
            ASSERT_EQ(::chmod((directory.path() / "FILE").c_str(), *test.oldMode), 0);
        }
        ReplacingFile file(directory.path() / "FILE", test.kind);
        file.write("new\r\n");
        file.commit();
        EXPECT_EQ(modeOf(directory.path() / "FILE"), test.mode);
    }
}

// /dev/full takes no bytes: the write fails as a full disk, and so does the commit after it.
TEST(ReplacingFileTest, AfterAFailedWriteTheCommitThrowsThatWritesError) {
    const TempDirectory directory;
    // Through the link, /dev/full becomes the named output, and every write to it fails with
    // ENOSPC.
    fs::create_symlink("/dev/full", directory.path() / "full");
    ReplacingFile file(directory.path() / "full", Kind::NamedOutput);
    EXPECT_EQ(errorNumberOf([&] { file.write("bytes"); }), ENOSPC);
    // The commit reports the earlier write's error again instead of succeeding.
    EXPECT_EQ(errorNumberOf([&] { file.commit(); }), ENOSPC);
    // The link survives, so nothing was renamed over it.
    EXPECT_TRUE(fs::is_symlink(directory.path() / "full"));
    EXPECT_EQ(directory.names(), Names{"full"});
}

// A temporary that a killed program left (named, and held by nobody) is swept away; a writer's
// temporary still in use, and anything not named as this class names its temporaries, stays.
TEST(ReplacingFileTest, SweepingTakesOnlyTemporariesThatNobodyHolds) {
    const TempDirectory directory;
    const fs::path& folder = directory.path();
    // The only entry the sweep removes: a regular file named with a leading dot, the target's
    // name, ".tambri-" and eight characters, and locked by nobody.
    directory.write(".TMB.INI.tambri-abcdefgh", "left by a killed run");
    directory.write(".TMB.INI.tambri-INUSE123", "being written");
    // Each of these near misses breaks one part of that naming pattern and must stay.
    directory.write(".TMB.INI.tambri-abc", "too short to be ours");
    directory.write("TMB.INI.tambri-abcdefgh", "no leading dot");
    directory.write(".TMB.INI.x8Kq2ZaP", "not marked as ours");
    directory.write("TMB.INI", "the settings");
    // A folder and a link with well-formed names are left alone too.
    fs::create_directory(folder / ".IMG.tambri-ABCDEFGH");
    fs::create_symlink(folder / "TMB.INI", folder / ".LINK.tambri-ABCDEFGH");
    const int held = ::open((folder / ".TMB.INI.tambri-INUSE123").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    // An exclusive flock on the file marks it as held by a writer still at work, so the sweep must
    // keep it.
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);

    ReplacingFile::sweepLeftovers(folder);
    ::close(held);

    EXPECT_EQ(sortedNames(folder),
              (Names{".IMG.tambri-ABCDEFGH",
                     ".LINK.tambri-ABCDEFGH",
                     ".TMB.INI.tambri-INUSE123",
                     ".TMB.INI.tambri-abc",
                     ".TMB.INI.x8Kq2ZaP",
                     "TMB.INI",
                     "TMB.INI.tambri-abcdefgh"}));
    EXPECT_EQ(directory.read("TMB.INI"), "the settings");
}

// While a file is written its temporary cannot be seen in the directory (where the file system
// lets it have no name), so a killed program leaves nothing behind.
TEST(ReplacingFileTest, NothingCanBeSeenWhileAFileIsWritten) {
    const TempDirectory directory;
    {
        ReplacingFile file(directory.path() / "TMB.INI", Kind::DirectoryEntry);
        file.write("C\r\n");
        // While the writer holds its temporary, no name appears in the folder, and a sweep at this
        // point must not disturb the pending commit.
        EXPECT_EQ(sortedNames(directory.path()), Names{});
        ReplacingFile::sweepLeftovers(directory.path());
        file.commit();
    }
    // After the commit and the end of the object, only the target is left, holding the bytes
    // written.
    EXPECT_EQ(sortedNames(directory.path()), Names{"TMB.INI"});
    EXPECT_EQ(directory.read("TMB.INI"), "C\r\n");
}

}  // namespace
}  // namespace tambri
