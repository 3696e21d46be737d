/*
 * Parses sample argument lists with parseCommandLine and checks the fields of the CommandLine it
 * returns: the action, scale, mute, volume, pixel shape, and the keys and PNG file names. The
 * first test covers the accepted forms. The second covers the volume and square-pixel options,
 * including argument lists that must throw CommandLineError.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "program/CommandLine.h"

namespace tambri {
namespace {

// The refusals are checked on the real program (headless_contract_test); these are the
// command lines that must be understood.
TEST(CommandLine, AcceptedForms) {
    using Action = CommandLine::Action;
    // scaleGiven tells an explicit scale from the default, which the cases show is 2 when no
    // --scale is given.
    struct Case {
        const char* name;
        std::vector<std::string_view> arguments;
        Action action;
        int scale;
        bool scaleGiven;
        bool mute;
        std::optional<std::string> keysFile;
        std::optional<std::string> pngFile;
    };
    // Both "--name value" and "--name=value" are accepted, and options may come in any order.
    // "--help" is acted on before "--bogus" could be refused.
    const std::vector<Case> cases = {
        {"nothing opens the window", {}, Action::Window, 2, false, false, {}, {}},
        {"window options", {"--scale", "3", "--mute"}, Action::Window, 3, true, true, {}, {}},
        {"value after =", {"--scale=8"}, Action::Window, 8, true, false, {}, {}},
        {"headless with outputs",
         {"--keys=k.txt", "--headless", "--png", "x.png"},
         Action::Headless,
         2,
         false,
         false,
         "k.txt",
         "x.png"},
        {"keys from standard input", {"--headless", "--keys", "-"}, Action::Headless, 2, false, false, "-", {}},
        {"help wins over what follows", {"--help", "--bogus"}, Action::Help, 2, false, false, {}, {}},
        {"version", {"--version"}, Action::Version, 2, false, false, {}, {}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const CommandLine line = parseCommandLine(row.arguments);
        EXPECT_EQ(line.action, row.action);
        EXPECT_EQ(line.scale, row.scale);
        EXPECT_EQ(line.scaleGiven, row.scaleGiven);
        EXPECT_EQ(line.mute, row.mute);
        EXPECT_EQ(line.keysFile, row.keysFile);
        EXPECT_EQ(line.pngFile, row.pngFile);
    }
}

TEST(WindowCommandLine, VolumeAndPixelShape) {
    struct Case {
        const char* name;
        std::vector<std::string_view> arguments;
        int volume_percent;
        bool squarePixels;
        bool mute;
    };
    // With no options the volume is 50 percent and pixels are not square. --mute leaves the volume
    // as given, so 30 is kept alongside mute.
    const std::vector<Case> cases = {
        {"defaults", {}, 50, false, false},
        {"silent but timed", {"--volume", "0"}, 0, false, false},
        {"loudest, square pixels", {"--volume=100", "--square-pixels"}, 100, true, false},
        {"muted", {"--mute", "--volume", "30"}, 30, false, true},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const CommandLine line = parseCommandLine(row.arguments);
        EXPECT_EQ(line.action, CommandLine::Action::Window);
        EXPECT_EQ(line.volume_percent, row.volume_percent);
        EXPECT_EQ(line.squarePixels, row.squarePixels);
        EXPECT_EQ(line.mute, row.mute);
    }
    // A volume outside 0 to 100, a missing volume or one that is not a number is refused. So is
    // --square-pixels with --headless, or with a value of its own.
    const std::vector<std::vector<std::string_view>> refused = {{"--volume", "101"},
                                                                {"--volume", "-1"},
                                                                {"--volume"},
                                                                {"--volume=loud"},
                                                                {"--headless", "--square-pixels"},
                                                                {"--square-pixels=yes"}};
    for (const auto& arguments : refused) {
        // Only the first argument labels each refused case in the failure trace.
        SCOPED_TRACE(arguments.front());
        EXPECT_THROW(parseCommandLine(arguments), CommandLineError);
    }
}

}  // namespace
}  // namespace tambri
