#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "image/EditScreen.h"
#include "image/ImageFile.h"
#include "platform/Failure.h"
#include "support/Scenario.h"
#include "support/ScreenRows.h"
#include "support/TempDirectory.h"

namespace tambri {
namespace {

using testing::helpRow;
using testing::row40;
using testing::runScenario;
using testing::ScenarioRun;
using testing::TempDirectory;

// From the title screen: the image maker, a new image of 4 by 2. Its grid starts at (109, 85),
// so cell (x, y) has its centre at (112 + 6x, 88 + 6y); its actual-size view starts at
// (279, 17).
constexpr std::string_view kFourByTwo = "1\nn4\n2\n";

// The lines of a file, each ended by CR LF.
std::string fileOfLines(const std::vector<int>& numbers) {
    std::string bytes;
    for (const int number : numbers) bytes += std::to_string(number) + "\r\n";
    return bytes;
}

// A file as Save writes it: 152, W, H, then the given leading words and zeros up to 152.
std::string savedFile(int width, int height, std::vector<int> words) {
    words.resize(152, 0);
    std::vector<int> numbers{152, width, height};
    numbers.insert(numbers.end(), words.begin(), words.end());
    return fileOfLines(numbers);
}

// The 2 by 2 image whose top row is colours 3, 1 and bottom row 0, 2: rows of one byte,
// 11 01 00 00 = 208 and 00 10 00 00 = 32, in the low and high halves of word 2.
const std::string kTwoByTwo = savedFile(2, 2, {4, 2, 208 + 32 * 256});

// Row 24 as the screen showed it at the pause after a failure to open a file.
std::string messageAtPause(const ScenarioRun& run) {
    const auto pauses = run.events("pause");
    if (pauses.size() != 1) return "pauses: " + std::to_string(pauses.size());
    EXPECT_EQ(pauses[0]["ms"], 1000);
    return pauses[0]["screen"][23].get<std::string>();
}

// The colour of the 4 by 2 image's cell (x, y) in the grid (a pixel of its inside that the
// cursor never covers) and at actual size; -1 when the two differ.
int cellColour(const ScenarioRun& run, int x, int y, int gridLeft = 109, int gridTop = 85, int actualLeft = 279,
               int actualTop = 17) {
    const int inGrid = run.pixel(gridLeft + 6 * x + 4, gridTop + 6 * y + 4);
    const int actual = run.pixel(actualLeft + x, actualTop + y);
    return inGrid == actual ? actual : -1;
}

TEST(ImageFileTest, FailureMessagesComeFromEachCommandsTable) {
    struct Case {
        FileCommand command;
        int code;
        const char* text;
    };
    const Case cases[] = {
        {FileCommand::Save, 71, "DISK NOT READY"},
        {FileCommand::Save, 72, "DISK MEDIA ERROR"},
        {FileCommand::Save, 70, "DISK WRITE PROTECTED"},
        {FileCommand::Save, 67, "TOO MANY FILES"},
        {FileCommand::Save, 64, "BAD FILE NAME"},
        {FileCommand::Save, 52, "BAD FILE NAME"},
        {FileCommand::Save, 61, "DISK FULL"},
        {FileCommand::Save, 53, "ERROR 53 "},
        {FileCommand::Save, 75, "ERROR 75 "},
        {FileCommand::Get, 53, "FILE NOT FOUND"},
        {FileCommand::Get, 71, "DISK NOT READY"},
        {FileCommand::Get, 64, "BAD FILE NAME"},
        {FileCommand::Get, 52, "BAD FILE NAME"},
        {FileCommand::Get, 61, "ERROR 61 "},
        {FileCommand::Get, 70, "ERROR 70 "},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(std::string(row.command == FileCommand::Save ? "Save " : "Get ") + std::to_string(row.code));
        EXPECT_EQ(ImageFile::failureMessage(row.command, row.code), row.text);
    }
}

TEST(ImageFileTest, NineLettersAreRefusedAndEightAreSavedAsTheImgFile) {
    const TempDirectory directory;
    // Top row 1, 2, 3, 0; the cursor ends on cell (3, 0).
    const ScenarioRun run =
        runScenario(std::string(kFourByTwo) + "1{Right}2{Right}3{Right}0sABCDEFGHI\nABCDEFGH\n", directory.path());

    std::vector<std::string> music;
    for (const auto& tone : run.events("tone")) music.push_back(tone["music"]);
    ASSERT_EQ(music, (std::vector<std::string>{"mfo1a16", "mfp1p1"}));
    EXPECT_EQ(run.events("tone")[1]["screen"][23], row40("Illegal Name..."));

    ASSERT_EQ(directory.names(), std::vector<std::string>{"ABCDEFGH.IMG"});
    EXPECT_EQ(directory.read("ABCDEFGH.IMG"), savedFile(4, 2, {8, 2, 108}));

    EXPECT_EQ(run.row(24), helpRow());
    EXPECT_EQ(run.pixel(130, 88), 3) << "the cursor is drawn again on cell (3, 0)";
    EXPECT_EQ(run.pixel(112, 88), 1) << "and not at (0, 0)";
}

// A name that fills row 24 to its last column, or runs past it, never scrolls the graphics
// screen: the name is read whole and refused as too long, and the next Save captures the
// picture where it has always been. The message line's clearing reaches the last column, where
// the echo of the name's 25th character stood.
TEST(ImageFileTest, ALongNameNeverScrollsTheScreenSoTheNextSaveKeepsThePicture) {
    for (const std::size_t length : {25U, 26U, 40U}) {
        SCOPED_TRACE(std::to_string(length) + " characters");
        const TempDirectory directory;
        const ScenarioRun run =
            runScenario(std::string(kFourByTwo) + "1{Right}2{Right}3{Right}0s" + std::string(length, 'L') + "\nPIC\n",
                        directory.path());

        const auto waits = run.events("wait");
        EXPECT_TRUE(std::any_of(waits.begin(), waits.end(), [](const nlohmann::json& wait) {
            return wait["screen"][23] == "NAME OF IMAGE? " + std::string(25, 'L');
        })) << "the echo reaches the last column";
        EXPECT_EQ(run.events("tone")[1]["screen"][23], row40("Illegal Name..."));
        ASSERT_EQ(directory.names(), std::vector<std::string>{"PIC.IMG"});
        EXPECT_EQ(directory.read("PIC.IMG"), savedFile(4, 2, {8, 2, 108}));
        EXPECT_EQ(run.textAt(6, 33, 6), "Actual") << "nothing scrolled";
        EXPECT_EQ(cellColour(run, 2, 0), 3);
        EXPECT_EQ(run.row(24), helpRow());
    }
}

// Nothing of a long name that Get was given stays in the last column: not through the message,
// not through the help line after it.
TEST(ImageFileTest, ALongNameAtGetLeavesNothingInTheLastColumn) {
    const TempDirectory directory;
    const ScenarioRun run = runScenario("1\nn4\n3\ngABCDEFGHIJKLMNOPQRSTUVWXYZ0123\n", directory.path());
    EXPECT_EQ(messageAtPause(run), row40("*** FILE NOT FOUND ***"));
    EXPECT_EQ(run.row(24), helpRow());
}

// After a failed Get the listing lies over the actual-size view; a Save then writes the picture
// of the cell table all the same, and the screen keeps showing the listing.
TEST(ImageFileTest, SaveAfterAFailedGetWritesThePictureNotTheListing) {
    const TempDirectory directory;
    for (int number = 1; number <= 30; ++number) {
        directory.write("F" + std::to_string(number) + ".IMG", kTwoByTwo);
    }
    const ScenarioRun run = runScenario("1\nn10\n8\n1{Right}2{Right}3gNOFILE\nsB\n", directory.path());

    // Top row 1, 2, 3, 0: the first byte holds 01 10 11 00.
    EXPECT_EQ(directory.read("B.IMG"), savedFile(10, 8, {20, 8, 108}));
    EXPECT_EQ(run.textAt(1, 1, 12), "F1      .IMG") << "the listing stays on the screen";
    EXPECT_EQ(run.row(24), helpRow());
}

// The 2 by 2 image of colour 0, saved after a larger image whose bottom row reached word 12:
// nothing of the larger one is left in the words past the small block.
TEST(ImageFileTest, TwoByTwoOfColourZeroIsSavedByteForByteAfterALargerImage) {
    const TempDirectory directory;
    runScenario("1\nn10\n8\n{PgDn}3sBIG\nny2\n2\nsSMALL\n", directory.path());

    ASSERT_EQ(directory.names(), (std::vector<std::string>{"BIG.IMG", "SMALL.IMG"}));
    std::string expected = "152\r\n2\r\n2\r\n4\r\n2\r\n";
    for (int line = 0; line < 150; ++line) expected += "0\r\n";
    EXPECT_EQ(directory.read("SMALL.IMG"), expected);
    // Row 7 of the 10 by 8 image is bytes 21 to 23: its first pixel, colour 3, is the high
    // bits of byte 21, the high half of word 12: 0xC000, or -16384 as a signed word.
    EXPECT_EQ(directory.read("BIG.IMG"), savedFile(10, 8, {20, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -16384}));
}

TEST(ImageFileTest, ANameWithADotIsUsedAsTypedSoSaveRefusesHouseImgButGetTakesIt) {
    const TempDirectory directory;
    directory.write("HOUSE.IMG", kTwoByTwo);
    const ScenarioRun save = runScenario(std::string(kFourByTwo) + "sHOUSE.IMG\n", directory.path());
    EXPECT_EQ(save.events("tone").at(1)["screen"][23], row40("Illegal Name..."));
    EXPECT_EQ(directory.read("HOUSE.IMG"), kTwoByTwo);

    for (const char* name : {"HOUSE.IMG", "house.img", "HOUSE"}) {
        SCOPED_TRACE(name);
        const ScenarioRun get = runScenario(std::string(kFourByTwo) + "g" + name + "\n", directory.path());
        // The 2 by 2 grid starts at (115, 85) and its actual-size view at (280, 17).
        EXPECT_EQ(cellColour(get, 0, 0, 115, 85, 280, 17), 3);
        EXPECT_EQ(cellColour(get, 1, 0, 115, 85, 280, 17), 1);
        EXPECT_EQ(cellColour(get, 0, 1, 115, 85, 280, 17), 0);
        EXPECT_EQ(cellColour(get, 1, 1, 115, 85, 280, 17), 2);
        EXPECT_EQ(get.row(24), helpRow());
    }
}

TEST(ImageFileTest, RoundTripGivesBackTheSameImage) {
    const TempDirectory directory;
    // A 5 by 3 image: 7 is kept in the table and shown as 3, so it comes back as 3.
    const std::string paint = "1\nn5\n3\n1{Right}2{Right}3{Right}7{Down}{Left}2{Down}{Home}{Down 2}3";
    const ScenarioRun run = runScenario(paint + "sHOUSE\nny2\n2\ngHOUSE\n", directory.path());

    const int expected[3][5] = {{1, 2, 3, 3, 0}, {0, 0, 2, 0, 0}, {3, 0, 0, 0, 0}};
    // The 5 by 3 grid starts at (106, 82); its actual-size view at (279, 17).
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) EXPECT_EQ(cellColour(run, x, y, 106, 82, 279, 17), expected[y][x]) << x << "," << y;
    }
    EXPECT_EQ(run.pixel(106, 82), 3) << "the grid of the image got back";
    EXPECT_EQ(run.pixel(136, 100), 3);
    EXPECT_EQ(run.pixel(115, 86), 2) << "no grid line of the 2 by 2 image";
    EXPECT_EQ(run.pixel(109, 85), 3) << "the cursor at (0, 0)";
    EXPECT_EQ(run.row(24), helpRow());
    const auto waits = run.events("wait");
    EXPECT_EQ(waits.back()["screen"][23], helpRow());
}

TEST(ImageFileTest, GetOfAMissingNameShowsFileNotFoundThenTheHelpLineOverTheListing) {
    const TempDirectory directory;
    directory.write("OTHER.IMG", kTwoByTwo);
    const ScenarioRun run = runScenario(std::string(kFourByTwo) + "3gMISSING\n", directory.path());

    EXPECT_EQ(messageAtPause(run), row40("*** FILE NOT FOUND ***"));
    EXPECT_EQ(run.textAt(1, 1, 12), "OTHER   .IMG") << "the listing stays";
    EXPECT_EQ(run.row(24), helpRow());
    EXPECT_EQ(run.pixel(112, 88), 3) << "the cursor at (0, 0) over the listing";
    EXPECT_EQ(run.pixel(113, 89), 0) << "the painted cell is not redrawn";
    EXPECT_EQ(directory.names(), std::vector<std::string>{"OTHER.IMG"});
}

TEST(ImageFileTest, GetWithNoImageFilesSaysSoAndAnEmptyNameGoesBackToTheEntryScreen) {
    const TempDirectory directory;
    const ScenarioRun run = runScenario(std::string(kFourByTwo) + "3g\n", directory.path());

    const auto waits = run.events("wait");
    ASSERT_GE(waits.size(), 2u);
    const auto& atName = waits[waits.size() - 2]["screen"];
    EXPECT_EQ(atName[1], row40("NO IMAGE FILE FOUND"));
    EXPECT_EQ(atName[23], row40("NAME OF IMAGE? "));

    EXPECT_EQ(run.textAt(10, 11, 18), "TAMBRI IMAGE MAKER");
    EXPECT_EQ(run.row(15), row40("Specify (N)ew image or (O)ld?"));
    EXPECT_EQ((waits.back()["cursor"]), (nlohmann::json::array({15, 30})));
}

TEST(ImageFileTest, DirectoryListingWaitsForAKeyThenRedrawsFromTheCellTable) {
    struct Case {
        const char* name;
        std::vector<std::string> files;
        int row;
        std::string text;
    };
    const Case cases[] = {
        {"two files", {"HOUSE.IMG", "TREE.IMG"}, 1, "HOUSE   .IMG TREE    .IMG"},
        {"none", {}, 2, "NO IMAGE FILES "},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const TempDirectory directory;
        for (const std::string& name : row.files) directory.write(name, kTwoByTwo);
        const ScenarioRun run = runScenario(std::string(kFourByTwo) + "3{Right}{Down}2dx", directory.path());

        const auto waits = run.events("wait");
        ASSERT_GE(waits.size(), 2u);
        const auto& listing = waits[waits.size() - 2]["screen"];
        EXPECT_EQ(listing[static_cast<std::size_t>(row.row - 1)].get<std::string>().substr(0, row.text.size()),
                  row.text);
        EXPECT_EQ(listing[23], row40("PRESS ANY KEY TO CONTINUE"));

        EXPECT_EQ(cellColour(run, 0, 0), 3);
        EXPECT_EQ(cellColour(run, 1, 1), 2);
        EXPECT_EQ(run.pixel(112, 88), 0) << "the cursor at (0, 0), in colour 0 over colour 3";
        EXPECT_EQ(run.pixel(118, 94), 2) << "no cursor left at (1, 1)";
        EXPECT_EQ(run.row(24), helpRow());
        EXPECT_EQ(run.row(1), row40("")) << "the listing is gone";
    }
}

TEST(ImageFileTest, SaveWithAnEmptyNameRedrawsAndPutsTheCursorAtTheOrigin) {
    const TempDirectory directory;
    const ScenarioRun run = runScenario(std::string(kFourByTwo) + "{Right}{Down}2s\n", directory.path());
    EXPECT_EQ(cellColour(run, 1, 1), 2);
    EXPECT_EQ(run.pixel(112, 88), 3) << "the cursor at (0, 0)";
    EXPECT_EQ(run.pixel(118, 94), 2) << "no cursor left at (1, 1)";
    EXPECT_EQ(run.row(24), helpRow());
    EXPECT_TRUE(directory.names().empty());
}

TEST(ImageFileTest, FailuresToOpenAreReportedAndLeaveImageAndFilesAsTheyWere) {
    struct Case {
        const char* name;
        std::string keys;
        std::string message;
    };
    const Case cases[] = {
        {"Save with a path separator", "sA/B\n", "*** BAD FILE NAME ***"},
        {"Save with a drive", "sC:X\n", "*** BAD FILE NAME ***"},
        {"Get with a path separator", "g../OTHER\n", "*** BAD FILE NAME ***"},
        {"Save over a read-only file", "sLOCKED\n", "*** DISK WRITE PROTECTED ***"},
        {"Save over a directory", "sHOUSE\n", "*** ERROR 75  ***"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const TempDirectory directory;
        directory.write("OTHER.IMG", kTwoByTwo);
        directory.write("LOCKED.IMG", kTwoByTwo);
        std::filesystem::permissions(directory.path() / "LOCKED.IMG",
                                     std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                         std::filesystem::perms::others_read);
        std::filesystem::create_directory(directory.path() / "HOUSE.IMG");

        const ScenarioRun run = runScenario(std::string(kFourByTwo) + "{Right}3" + row.keys, directory.path());

        EXPECT_EQ(messageAtPause(run), row40(row.message));
        EXPECT_EQ(run.row(24), helpRow());
        EXPECT_EQ(directory.names(), (std::vector<std::string>{"HOUSE.IMG", "LOCKED.IMG", "OTHER.IMG"}));
        EXPECT_EQ(directory.read("OTHER.IMG"), kTwoByTwo);
        EXPECT_EQ(directory.read("LOCKED.IMG"), kTwoByTwo);
        EXPECT_TRUE(std::filesystem::is_directory(directory.path() / "HOUSE.IMG"));
        if (row.keys.front() == 's') {
            EXPECT_EQ(cellColour(run, 1, 0), 3) << "the picture is as it was";
            EXPECT_EQ(run.pixel(118, 88), 0) << "the cursor drawn again on cell (1, 0)";
        }
    }
}

TEST(ImageFileTest, OldImageThatCannotBeOpenedShowsItsMessageThenTheEntryScreenAgain) {
    const TempDirectory directory;
    const ScenarioRun run = runScenario("1\noMISSING\n", directory.path());

    EXPECT_EQ(messageAtPause(run), row40("*** FILE NOT FOUND ***"));
    EXPECT_EQ(run.textAt(10, 11, 18), "TAMBRI IMAGE MAKER");
    EXPECT_EQ(run.row(15), row40("Specify (N)ew image or (O)ld?"));
}

// Once an image is set up, a Get from the entry screen that cannot open its file resumes the
// command loop for that image, as a failed Get from the loop does: the listing stays, the help
// line replaces the message and the cursor stands at (0, 0); the image is still there to draw on.
TEST(ImageFileTest, OldImageThatCannotBeOpenedAfterAnImageWasSetUpResumesTheCommandLoop) {
    const TempDirectory directory;
    directory.write("OTHER.IMG", kTwoByTwo);
    // Paint cell (1, 0) with 3, Get with no name back to the entry screen, O and a missing name.
    const ScenarioRun run = runScenario(std::string(kFourByTwo) + "{Right}3g\nomissing\n", directory.path());

    EXPECT_EQ(messageAtPause(run), row40("*** FILE NOT FOUND ***"));
    EXPECT_EQ(run.textAt(1, 1, 12), "OTHER   .IMG") << "the listing stays";
    EXPECT_EQ(run.row(24), helpRow());
    EXPECT_EQ(run.pixel(112, 88), 3) << "the cursor at (0, 0) over the listing";

    // A later D redraws the image from its cell table: it was kept.
    const ScenarioRun redrawn = runScenario(std::string(kFourByTwo) + "{Right}3g\nomissing\nd ", directory.path());
    EXPECT_EQ(cellColour(redrawn, 1, 0), 3);
    EXPECT_EQ(cellColour(redrawn, 0, 0), 0);
    EXPECT_EQ(redrawn.row(24), helpRow());
}

TEST(ImageFileTest, OldImageLoadsFromTheEntryScreen) {
    const TempDirectory directory;
    directory.write("HOUSE.IMG", kTwoByTwo);
    const ScenarioRun run = runScenario("1\nohouse\n", directory.path());

    EXPECT_EQ(cellColour(run, 0, 0, 115, 85, 280, 17), 3);
    EXPECT_EQ(cellColour(run, 1, 1, 115, 85, 280, 17), 2);
    EXPECT_EQ(run.row(24), helpRow());
}

TEST(ImageFileTest, DamagedFilesEndOnTheFailureScreenThenTheTitleScreen) {
    struct Case {
        const char* name;
        std::string bytes;
        int code;
        int reference;
    };
    const Case cases[] = {
        {"short file", fileOfLines({152, 4, 2, 8, 2, 108}), FailureCode::InputPastEnd, 12240},
        {"empty file", "", FailureCode::InputPastEnd, 12220},
        {"word count above 153", fileOfLines({154, 2, 2}), FailureCode::SubscriptOutOfRange, 12220},
        {"word count 0", fileOfLines({0, 2, 2}), FailureCode::SubscriptOutOfRange, 12220},
        {"width 41", fileOfLines({152, 41, 2}), FailureCode::SubscriptOutOfRange, 12220},
        {"height 1", fileOfLines({152, 2, 1}), FailureCode::SubscriptOutOfRange, 12220},
        {"text for a word", fileOfLines({152, 2, 2, 4}) + "two\r\n", FailureCode::TypeMismatch, 12240},
        {"a word beyond 16 bits", fileOfLines({152, 2, 2, 4, 99999}), FailureCode::Overflow, 12240},
        {"end of file before the words",
         fileOfLines({152, 2, 2, 4}) + "\x1a" + "2\r\n",
         FailureCode::InputPastEnd,
         12240},
        {"block wider than the screen", savedFile(2, 2, {400, 2}), FailureCode::IllegalFunctionCall, 12300},
        {"block below the screen", savedFile(2, 2, {4, 190}), FailureCode::IllegalFunctionCall, 12300},
        {"block longer than the buffer", savedFile(40, 30, {2 * 59, 180}), FailureCode::IllegalFunctionCall, 12300},
        {"block of no pixels", savedFile(2, 2, {0, 2}), FailureCode::IllegalFunctionCall, 12300},
        {"block with a negative height", savedFile(2, 2, {4, -2}), FailureCode::IllegalFunctionCall, 12300},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const TempDirectory directory;
        directory.write("BAD.IMG", row.bytes);
        const ScenarioRun run = runScenario("1\nobad\n\n", directory.path());

        const auto waits = run.events("wait");
        ASSERT_GE(waits.size(), 2u);
        const auto& report = waits[waits.size() - 2]["screen"];
        const std::string codeRow = "ERROR DETECTED --- NUMBER; " + std::to_string(row.code) + " ";
        const std::string referenceRow = "REFERENCE NUMBER  " + std::to_string(row.reference) + " ";
        EXPECT_EQ(report[9], row40(codeRow));
        EXPECT_EQ(report[11], row40(referenceRow));
        EXPECT_EQ(waits.back()["mode"], "text80");
        EXPECT_EQ(run.textAt(12, 1, 16), "Menu of options:");
        EXPECT_EQ(directory.read("BAD.IMG"), row.bytes);
    }
}

}  // namespace
}  // namespace tambri
