#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "files/ClaimedName.h"
#include "support/TempDirectory.h"

namespace tambri {
namespace {

using testing::TempDirectory;

// A free name is taken, empty; a taken one is left exactly as it is, whatever holds it: a
// file, a folder, or a link, which is not followed even when nothing is at its end.
TEST(ClaimedNameTest, OnlyAFreeNameIsTakenAndNothingThereIsTouched) {
    const TempDirectory directory;
    directory.write("SHOT.PNG", "someone's picture");
    std::filesystem::create_directory(directory.path() / "FOLDER");
    std::filesystem::create_symlink(directory.path() / "ELSEWHERE", directory.path() / "LINK");

    EXPECT_TRUE(claimName(directory.path() / "NEW.PNG"));
    EXPECT_EQ(directory.read("NEW.PNG"), "");
    EXPECT_FALSE(claimName(directory.path() / "NEW.PNG"));
    EXPECT_FALSE(claimName(directory.path() / "SHOT.PNG"));
    EXPECT_FALSE(claimName(directory.path() / "FOLDER"));
    EXPECT_FALSE(claimName(directory.path() / "LINK"));
    EXPECT_EQ(directory.read("SHOT.PNG"), "someone's picture");
    EXPECT_EQ(directory.names(), (std::vector<std::string>{"FOLDER", "LINK", "NEW.PNG", "SHOT.PNG"}));

    releaseName(directory.path() / "NEW.PNG");
    EXPECT_EQ(directory.names(), (std::vector<std::string>{"FOLDER", "LINK", "SHOT.PNG"}));
}

TEST(ClaimedNameTest, AFolderThatIsNotThereIsAFailureWithItsReason) {
    const TempDirectory directory;
    try {
        (void)claimName(directory.path() / "GONE" / "SHOT.PNG");
        FAIL() << "a name in a missing folder was taken";
    } catch (const std::system_error& error) {
        EXPECT_EQ(error.code().value(), ENOENT);
        EXPECT_STREQ(error.what(), "No such file or directory");
    }
}

}  // namespace
}  // namespace tambri
