#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "support/ProgramProcess.h"
#include "support/Sanitizers.h"
#include "support/TempDirectory.h"

// Starting the window where no display can be had: over SSH without X forwarding, in a
// container. The program must say so at once and end, never wait in a window nobody sees.

namespace tambri {
namespace {

using namespace std::chrono_literals;
using testing::ProcessOptions;
using testing::ProcessResult;

TEST(WindowStart, WithoutADisplayTheProgramSaysSoInOneLineAndEnds) {
    struct Case {
        const char* name;
        std::vector<std::string> environment;
        std::string reason;  // how the line's reason begins
    };
    const Case cases[] = {
        {"no DISPLAY, no WAYLAND_DISPLAY", {}, "no display: DISPLAY and WAYLAND_DISPLAY are not set"},
        {"a DISPLAY with no server behind it", {"DISPLAY=:77"}, "no display at DISPLAY=:77"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const testing::TempDirectory directory;
        ProcessOptions options;
        options.directory = directory.path();
        options.environment = c.environment;
        options.environment.emplace_back("SDL_AUDIODRIVER=dummy");
        options.environment.push_back(testing::windowLeakOptions());
        options.environmentRemoved = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
        for (const std::string& entry : c.environment) {
            std::erase(options.environmentRemoved, entry.substr(0, entry.find('=')));
        }
        options.timeLimit = 20s;
        const ProcessResult result = testing::runProgram(options);

        EXPECT_FALSE(result.hung) << "it waited for keys nobody can type";
        EXPECT_EQ(result.exitStatus, 1);
        const std::string start = "tambri: cannot open a window (" + c.reason;
        EXPECT_EQ(result.errors.substr(0, start.size()), start) << result.errors;
        EXPECT_TRUE(result.errors.ends_with("); try --headless\n")) << result.errors;
        EXPECT_EQ(std::count(result.errors.begin(), result.errors.end(), '\n'), 1) << result.errors;
        EXPECT_EQ(directory.names(), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace tambri
