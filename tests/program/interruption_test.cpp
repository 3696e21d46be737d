// The program killed (SIGKILL, as by a power cut or `kill -9`) at random moments while it
// writes "TMB.INI", "ZORUZA.INI" and an image over and over, each time with other content:
// afterwards the file must be exactly the old one or exactly one of the versions written,
// never a mix of them and never missing. A kill may leave the file being written behind, under
// its temporary name that no DOS listing shows; nothing else may appear.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "support/ProgramProcess.h"
#include "support/TempDirectory.h"

namespace tambri::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kWrites = 30;
constexpr int kKills = 25;
const std::string kOld = "the old file\r\n";

struct Writer {
    std::string name;
    std::string keys;
    std::vector<std::string> versions;  // what each complete write leaves
};

// The editor setup again and again with the line lengths 21, 22, ...: every default and colour
// choices 1 and 2 otherwise.
Writer editorSettings() {
    Writer writer{"TMB.INI", "", {}};
    for (int write = 0; write < kWrites; ++write) {
        const std::string length = std::to_string(21 + write);
        writer.keys += "2\n\n" + length + "\n\ny1\n2\n\n";
        writer.versions.push_back("C\r\n " + length + " \r\n5;10;20;30;40;50\r\n 7 , 0 \r\n 0 , 7 \r\n");
    }
    return writer;
}

// The authoring setup again and again with the drives A, B, ...: colour choice 21 (15 on 1)
// and no function-key meanings.
Writer authoringSettings() {
    Writer writer{"ZORUZA.INI", "", {}};
    for (int write = 0; write < kWrites; ++write) {
        const std::string drive(1, static_cast<char>('A' + write % 26));
        writer.keys += "3\n" + drive + "\n21\n\nN";
        writer.versions.push_back(drive + "\r\n 15 , 1 \r\n");
    }
    return writer;
}

// A 4 by 2 image saved as A again and again with its top-left pixel in colours 1, 2 and 3 in
// turn. Four pixels fill a row's byte, so the file is the same whatever a capture does with
// the bits past a row's end: word 2 holds the top row's byte, the pixel in its two highest bits.
Writer image() {
    Writer writer{"A.IMG", "1\nN4\n2\n", {}};
    for (int write = 0; write < kWrites; ++write) {
        const int colour = 1 + write % 3;
        writer.keys += std::to_string(colour) + "SA\n";
        std::string file = "152\r\n4\r\n2\r\n8\r\n2\r\n" + std::to_string(64 * colour) + "\r\n";
        for (int word = 3; word < 152; ++word) file += "0\r\n";
        writer.versions.push_back(file);
    }
    return writer;
}

bool isOneOf(const std::string& content, const std::vector<std::string>& versions) {
    for (const std::string& version : versions) {
        if (content == version) return true;
    }
    return false;
}

TEST(Interruption, AKilledProgramLeavesEachFileWholeEitherOldOrNew) {
    std::mt19937_64 random(20240611);
    for (const Writer& writer : {editorSettings(), authoringSettings(), image()}) {
        SCOPED_TRACE(writer.name);
        TempDirectory directory;
        TempDirectory input;
        input.write("keys.txt", writer.keys);
        ProcessOptions options;
        options.directory = directory.path();
        options.arguments = {"--headless", "--keys", (input.path() / "keys.txt").string()};

        // Uninterrupted, the last version stays; the run's length sets the range of the kills.
        directory.write(writer.name, kOld);
        const auto start = std::chrono::steady_clock::now();
        const ProcessResult whole = runProgram(options);
        auto range_us =
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
        ASSERT_EQ(whole.exitStatus, 0) << whole.errors;
        ASSERT_EQ(directory.read(writer.name), writer.versions.back());

        int killed = 0;
        int midway = 0;  // kills that left a version between the old file and the last one
        for (int attempt = 0; attempt < 3 * kKills && killed < kKills; ++attempt) {
            directory.write(writer.name, kOld);
            const auto delay_us = static_cast<long long>(random() % static_cast<std::uint64_t>(range_us + 1));
            ProgramProcess process(options);
            std::this_thread::sleep_for(std::chrono::microseconds(delay_us));
            process.kill();
            const ProcessResult result = process.finish();
            if (result.signal == SIGKILL) {
                ++killed;
            } else {
                // It ran faster than the first time (a machine less busy): aim earlier.
                range_us = range_us * 3 / 4;
            }

            SCOPED_TRACE("killed after " + std::to_string(delay_us) + " microseconds");
            ASSERT_TRUE(fs::exists(directory.path() / writer.name));
            const std::string content = directory.read(writer.name);
            EXPECT_TRUE(content == kOld || isOneOf(content, writer.versions)) << content;
            if (content != kOld && content != writer.versions.back()) ++midway;
            for (const std::string& name : directory.names()) {
                if (name == writer.name) continue;
                EXPECT_EQ(name.rfind("." + writer.name + ".", 0), 0U) << name;
                fs::remove(directory.path() / name);
            }
        }
        // The kills must have come while the program ran, some of them between its writes, or
        // the test interrupted nothing.
        EXPECT_EQ(killed, kKills);
        EXPECT_GT(midway, 0);
    }
}

}  // namespace
}  // namespace tambri::testing
