#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/Scenario.h"
#include "support/TempDirectory.h"

namespace tambri::testing {
namespace {

// Before the image maker no failure handling of the program's own is in force: a settings file
// that cannot be created ends the program with a report that names it, and the folder in its
// place stays as it was.
TEST(SettingsFileTest, OneThatCannotBeCreatedEndsTheProgramLeavingNothingBehind) {
    struct Case {
        const char* file;
        const char* keys;
    };
    const Case cases[] = {
        {"TMB.INI", "2\n\n\n\nY1\n2\n\n"},
        {"ZORUZA.INI", "3\n\n21\n\nN"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.file);
        const TempDirectory directory;
        std::filesystem::create_directory(directory.path() / row.file);
        const ScenarioRun run = runScenario(row.keys, directory.path());

        EXPECT_EQ(run.outcome.reason, EndReason::Failure);
        EXPECT_EQ(run.outcome.exitStatus, 1);
        EXPECT_EQ(run.outcome.failureReport,
                  "tambri: failure 75: cannot create " + std::string(row.file) + ": Is a directory");
        EXPECT_EQ(directory.names(), std::vector<std::string>{row.file});
        EXPECT_TRUE(std::filesystem::is_empty(directory.path() / row.file));
    }
}

}  // namespace
}  // namespace tambri::testing
