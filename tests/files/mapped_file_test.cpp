#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "files/MappedFile.h"
#include "support/TempDirectory.h"

namespace tambri {
namespace {

using testing::TempDirectory;

TEST(MappedFileTest, AFileGivesItsBytesAnEmptyFileNone) {
    const TempDirectory directory;
    const std::string bytes("152\r\n2\r\n\0\x1a end", 13);
    directory.write("A.IMG", bytes);
    directory.write("EMPTY.IMG", "");
    EXPECT_EQ(MappedFile(directory.path() / "A.IMG").bytes(), bytes);
    EXPECT_EQ(MappedFile(directory.path() / "EMPTY.IMG").bytes(), "");
}

// Only a regular file has a fixed size to map: the rest is refused in the system's words,
// before anything is read (a pipe would never end).
TEST(MappedFileTest, AnythingButARegularFileIsRefusedWithItsReason) {
    const TempDirectory directory;
    std::filesystem::create_directory(directory.path() / "FOLDER");
    ASSERT_EQ(::mkfifo((directory.path() / "PIPE").c_str(), 0600), 0);
    struct Case {
        const char* name;
        const char* reason;
    };
    const Case cases[] = {
        {"MISSING", "No such file or directory"},
        {"FOLDER", "Is a directory"},
        {"PIPE", "Not a regular file"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        try {
            const MappedFile file(directory.path() / row.name);
            ADD_FAILURE() << "mapped";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), row.reason);
        }
    }
}

}  // namespace
}  // namespace tambri
