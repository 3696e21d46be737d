/*
 * Tests the shared command-line parser against the option rows of both hosts, the window and the
 * headless run, plus a set of common options. It checks which host each accepted command line
 * selects and what each host's options read from it. It also checks the exact refusal messages,
 * the layout of the usage text built from the rows, and the strict whole-number reader.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commandline/CommandLine.h"
#include "commandline/WholeNumber.h"
#include "hosts/headless/HeadlessRun.h"
#include "hosts/window/WindowHost.h"
#include "hosts/window/WindowRun.h"

namespace tambri {
namespace {

// The cases' host numbers follow this order: 0 is the window, 1 the headless run.
const HostRows kHosts[] = {kWindowHostRows, kHeadlessHostRows};
// Options either host accepts. --help and --version are final, and -h is a short name for --help.
constexpr OptionRow kCommon[] = {
    {.name = "--folder", .kind = OptionKind::Text, .valueName = "DIR", .help = "the files' folder"},
    {.name = "--help", .kind = OptionKind::Final, .help = "this text", .shortName = "-h"},
    {.name = "--version", .kind = OptionKind::Final, .help = "the version"},
};

// Every test parses against the same rows. A refused command line comes back as a thrown
// CommandLineError.
CommandLineValues parsed(const std::vector<std::string_view>& arguments) {
    return parseCommandLine(kHosts, kCommon, arguments);
}

// The refusals are checked on the real program too (headless_contract_test); these are the
// command lines that must be understood, and what each host makes of them.
TEST(CommandLine, AcceptedForms) {
    struct Case {
        const char* name;
        std::vector<std::string_view> arguments;
        std::size_t host;  // 0 the window, 1 headless
        std::optional<std::string> keysFile;
        std::optional<std::string> pngFile;
    };
    const std::vector<Case> cases = {
        {"nothing opens the window", {}, 0, {}, {}},
        {"window options", {"--scale", "3", "--mute"}, 0, {}, {}},
        {"headless with outputs, in any order", {"--keys=k.txt", "--headless", "--png", "x.png"}, 1, "k.txt", "x.png"},
        {"keys from standard input", {"--headless", "--keys", "-"}, 1, "-", {}},
        {"a folder for the headless run", {"--folder", "x", "--headless"}, 1, {}, {}},
    };
    // Headless options are derived even when the window was chosen. Their folder must equal
    // whatever the parser read for --folder, or nullopt when none was given.
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const CommandLineValues values = parsed(row.arguments);
        EXPECT_EQ(values.host, row.host);
        const HeadlessOptions headless = headlessOptionsFrom(values);
        EXPECT_EQ(headless.folder, values.text("--folder"));
        EXPECT_EQ(headless.keysFile, row.keysFile);
        EXPECT_EQ(headless.pngFile, row.pngFile);
    }
    // --help ahead of an unknown option still gives --help. RefusalsNameTheProblem shows that the
    // reverse order is refused as an unknown option.
    EXPECT_TRUE(parsed({"--help", "--bogus"}).has("--help")) << "help wins over what follows";
    EXPECT_TRUE(parsed({"-h"}).has("--help"));
    EXPECT_TRUE(parsed({"--version"}).has("--version"));
}

TEST(CommandLine, WindowOptionsAndTheirDefaults) {
    struct Case {
        const char* name;
        std::vector<std::string_view> arguments;
        int scale;
        bool scaleGiven;
        int volume_percent;
        PixelShape shape;
        bool mute;
        bool fullscreen;
    };
    // Without --scale the scale is kLargestOpeningScale and scaleGiven stays false, so a default
    // can be told apart from a scale that was asked for.
    const std::vector<Case> cases = {
        {"defaults: the largest opening scale that fits, half volume",
         {},
         kLargestOpeningScale,
         false,
         50,
         PixelShape::Monitor,
         false,
         false},
        {"value after =", {"--scale=8"}, 8, true, 50, PixelShape::Monitor, false, false},
        {"silent but timed",
         {"--volume", "0", "--fullscreen"},
         kLargestOpeningScale,
         false,
         0,
         PixelShape::Monitor,
         false,
         true},
        {"loudest, square pixels",
         {"--volume=100", "--square-pixels"},
         kLargestOpeningScale,
         false,
         100,
         PixelShape::Square,
         false,
         false},
        {"muted", {"--mute", "--volume", "30", "--scale", "1"}, 1, true, 30, PixelShape::Monitor, true, false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // Volume falls back to 50 and the pixel shape to Monitor when neither is given.
        const WindowOptions options = windowOptionsFrom(parsed(row.arguments));
        EXPECT_EQ(options.scale, row.scale);
        EXPECT_EQ(options.scaleGiven, row.scaleGiven);
        EXPECT_EQ(options.volume_percent, row.volume_percent);
        EXPECT_EQ(options.shape, row.shape);
        EXPECT_EQ(options.mute, row.mute);
        EXPECT_EQ(options.fullscreen, row.fullscreen);
    }
}

TEST(CommandLine, RefusalsNameTheProblem) {
    struct Case {
        std::vector<std::string_view> arguments;
        const char* message;
    };
    // Each message quotes the rejected value, names the kind of value that is missing, or names
    // the option it conflicts with. The cases bound --volume to 0 to 100 and --scale to 1 to 8.
    const std::vector<Case> cases = {
        {{"--volume", "101"}, "--volume needs a whole number from 0 to 100, not \"101\""},
        {{"--volume", "-1"}, "--volume needs a whole number from 0 to 100, not \"-1\""},
        {{"--volume"}, "--volume needs a number"},
        {{"--volume=loud"}, "--volume needs a whole number from 0 to 100, not \"loud\""},
        {{"--scale", "9"}, "--scale needs a whole number from 1 to 8, not \"9\""},
        {{"--headless", "--keys"}, "--keys needs a file name"},
        {{"--headless", "--keys="}, "--keys needs a file name"},
        {{"--headless", "--square-pixels"}, "--square-pixels is for the window and cannot go with --headless"},
        {{"--screen", "s.txt"}, "--screen needs --headless"},
        {{"--square-pixels=yes"}, "--square-pixels takes no value"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--bogus", "--help"}, "unknown option --bogus"},
        {{"--headless", "extra"}, "unexpected argument \"extra\""},
        {{"--desktop", "--folder", "pictures"}, "--desktop cannot go with --folder"},
        {{"--headless", "--desktop"}, "--desktop is for the window and cannot go with --headless"},
        {{"--folder"}, "--folder needs a folder name"},
    };
    // The expected message labels the case when parsing succeeds where it should not.
    for (const Case& row : cases) {
        SCOPED_TRACE(row.message);
        try {
            parsed(row.arguments);
            ADD_FAILURE() << "accepted";
        } catch (const CommandLineError& error) {
            EXPECT_STREQ(error.what(), row.message);
        }
    }
}

// The usage text is made from the rows: each option once, under its host, the help lines of
// each host in one column.
TEST(CommandLine, UsageTextListsEachHostsOptionsUnderItsTitle) {
    // The usage text is built from these pieces, so "About.", "Both:" and "Exit status: 0." appear
    // in it word for word.
    const ProgramCommandLine program{"tambri", "1.0.0", "About.\n", kHosts, kCommon, "Both:", "Exit status: 0.\n"};
    const std::string usage = usageText(program);
    // rfind from position 0 works as a starts-with check. The text opens with one synopsis line
    // per host and one for --help and --version, then the about text, then the common options
    // under their title.
    EXPECT_EQ(usage.rfind("Usage:\n"
                          "  tambri [--folder DIR] [--desktop] [--scale N] [--fullscreen] [--square-pixels] [--volume "
                          "N] [--mute]\n"
                          "  tambri --headless [--folder DIR] [--keys FILE] [--trace FILE] [--screen FILE] [--pixels "
                          "FILE] [--png FILE]\n"
                          "  tambri --help | --version\n"
                          "\n"
                          "About.\n"
                          "\n"
                          "Both:\n"
                          "  --folder DIR  the files' folder\n"
                          "\n"
                          "Window:\n"
                          "  --desktop        keep the files",
                          0),
              0U)
        << usage;
    // Two blanks, the 9-character --desktop and 8 blanks put the window help column at 19, and a
    // wrapped help line is indented by the same 19 blanks.
    EXPECT_NE(
        usage.find("\n                   by default the largest up to 4 that fits the screen); never less than\n"),
        std::string::npos)
        << "a help's later lines line up under its first";
    EXPECT_NE(usage.find("\n  --mute           no sound\n"), std::string::npos);
    EXPECT_NE(usage.find("\nHeadless runs (nothing is shown, heard or waited for):\n  --keys FILE    the keys"),
              std::string::npos);
    // "Exit status: 0.\n" is 16 characters, so the closing text ends the usage with nothing after
    // it.
    EXPECT_EQ(usage.substr(usage.size() - 16), "Exit status: 0.\n");
}

TEST(WholeNumber, DigitsAndNothingElse) {
    // Only an optional minus sign followed by digits is accepted. A plus sign, a blank on either
    // side, trailing letters, an empty string and an eleven-digit value all give nullopt.
    EXPECT_EQ(wholeNumber("8"), 8);
    EXPECT_EQ(wholeNumber("-1"), -1);
    for (const std::string_view refused : {"", "3x", "+3", " 3", "3 ", "99999999999", "two"}) {
        EXPECT_EQ(wholeNumber(refused), std::nullopt) << refused;
    }
}

}  // namespace
}  // namespace tambri
