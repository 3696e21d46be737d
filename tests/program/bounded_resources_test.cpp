// Huge files named as images: Get must end on the failure screen having read no more than it
// needs, in memory that does not grow with the file. The files are made here, in a temporary
// directory, and go with it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "support/ProgramProcess.h"
#include "support/Sanitizers.h"
#include "support/TempDirectory.h"

namespace tambri::testing {
namespace {

constexpr std::size_t kHugeFile_bytes = 100 * 1000 * 1000;
// The sanitizers keep shadow memory and quarantines of their own, so only a plain build is
// held to the absolute figure; both are held to a figure that does not grow with the file.
constexpr long kPeakMemory_kB = 20 * 1024;
constexpr long kGrowthOverSmallFile_kB = 4 * 1024;
// The reader works through a few kilobytes at a time; a megabyte is far more than the three
// numbers of a header, the 152 words after it and the program's own start-up need.
constexpr long long kMostBytesRead = 1000 * 1000;

// A file of `size` bytes made of `piece` repeated, after `head`.
void writeRepeated(const std::filesystem::path& path, const std::string& head, const std::string& piece,
                   std::size_t size) {
    std::ofstream out(path, std::ios::binary);
    out << head;
    std::string block;
    while (block.size() < (1U << 20)) block += piece;
    for (std::size_t written = head.size(); written < size; written += block.size()) out << block;
    ASSERT_TRUE(out.good());
}

void writeGarbage(const std::filesystem::path& path, std::size_t size) {
    std::mt19937_64 random(1);
    std::ofstream out(path, std::ios::binary);
    // The first byte is no digit, blank or separator: the file fails at its first number.
    std::string block(1U << 20, '\0');
    block[0] = static_cast<char>(0xF7);
    for (std::size_t written = 0; written < size; written += block.size()) {
        for (std::size_t at = written == 0 ? 1 : 0; at < block.size(); ++at) block[at] = static_cast<char>(random());
        out << block;
    }
    ASSERT_TRUE(out.good());
}

struct GetRun {
    ProcessResult process;
    std::vector<std::string> failureScreen;  // the screen that asks for Enter after the report
};

// The image maker's Get of BIG from the entry screen, until the failure screen waits for Enter.
GetRun getBig(const TempDirectory& directory, const TempDirectory& input) {
    input.write("keys.txt", "1\nOBIG\n");
    ProcessOptions options;
    options.directory = directory.path();
    options.arguments = {"--headless",
                         "--keys",
                         (input.path() / "keys.txt").string(),
                         "--trace",
                         (input.path() / "trace.jsonl").string()};
    options.measurePeakMemory = true;
    GetRun run;
    run.process = runProgram(options);
    std::istringstream lines(input.read("trace.jsonl"));
    for (std::string line; std::getline(lines, line);) {
        const nlohmann::json event = nlohmann::json::parse(line);
        if (event.at("event") == "wait") run.failureScreen = event.at("screen").get<std::vector<std::string>>();
    }
    return run;
}

TEST(BoundedResources, HugeImageFilesEndOnTheFailureScreenReadingLittleInLittleMemory) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        std::string reference;
    };
    const std::vector<Case> cases = {
        // One number of a hundred million digits: no count can be read.
        {"digits",
         [](const auto& path) { writeRepeated(path, "", "1234567890", kHugeFile_bytes); },
         "REFERENCE NUMBER  12220 "},
        {"binary garbage", [](const auto& path) { writeGarbage(path, kHugeFile_bytes); }, "REFERENCE NUMBER  12220 "},
        // A good header and numbers for ever after: the 152 words are read and the rest is
        // left, and the block the words describe is far too wide to draw.
        {"numbers after a header",
         [](const auto& path) { writeRepeated(path, "152\r\n40\r\n30\r\n", "12345\r\n", kHugeFile_bytes); },
         "REFERENCE NUMBER  12300 "},
    };

    TempDirectory input;
    TempDirectory small;
    small.write("BIG.IMG", "x");
    const GetRun baseline = getBig(small, input);
    ASSERT_EQ(baseline.process.exitStatus, 0) << baseline.process.errors;
    ASSERT_GT(baseline.process.peakMemory_kB, 0) << "the program's memory could not be measured";

    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        TempDirectory directory;
        test.make(directory.path() / "BIG.IMG");
        const GetRun run = getBig(directory, input);

        EXPECT_EQ(run.process.exitStatus, 0) << run.process.errors;
        ASSERT_EQ(run.failureScreen.size(), 25U);
        EXPECT_EQ(run.failureScreen[9].rfind("ERROR DETECTED --- NUMBER;", 0), 0U) << run.failureScreen[9];
        EXPECT_EQ(run.failureScreen[11].rfind(test.reference, 0), 0U) << run.failureScreen[11];
        EXPECT_EQ(run.failureScreen[12].rfind("Please press ENTER? ", 0), 0U) << run.failureScreen[12];

        EXPECT_LT(run.process.bytesRead, kMostBytesRead);
        EXPECT_LT(run.process.peakMemory_kB - baseline.process.peakMemory_kB, kGrowthOverSmallFile_kB);
        if (!kSanitized) {
            EXPECT_LT(run.process.peakMemory_kB, kPeakMemory_kB);
        }
    }
}

}  // namespace
}  // namespace tambri::testing
