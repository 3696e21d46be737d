/*
 * Checks that FailureScreen, in either screen mode, clears the screen, prints the code on row 10
 * and the reference number on row 12, and asks for Enter on row 13. It then reads the typed answer
 * up to Enter. Leftover text on row 10, a filled graphics screen and queued keys show that the
 * clearing and the reading happened.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "image/FailureScreen.h"
#include "pc/EmulatedPc.h"
#include "platform/ProgramFlow.h"
#include "support/FakeHost.h"
#include "support/TempDirectory.h"

namespace tambri {
namespace {

TEST(FailureScreenTest, ReportsCodeAndReferenceNumberOnAClearedScreenInEitherMode) {
    struct Case {
        const char* name;
        bool graphicsMode;
        int code;
        int reference;
        std::string row10;
        std::string row12;
    };
    // Printed-number form: a blank, the digits, a blank.
    const Case cases[] = {
        {"graphics, disk not ready", true, 71, 10080, "ERROR DETECTED --- NUMBER; 71 ", "REFERENCE NUMBER  10080 "},
        {"text, input past end", false, 62, 12240, "ERROR DETECTED --- NUMBER; 62 ", "REFERENCE NUMBER  12240 "},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        testing::FakeHost host;
        const testing::TempDirectory directory;
        EmulatedPc pc(host, directory.path());
        if (row.graphicsMode) {
            pc.enterGraphicsMode();
            pc.filledBox(0, 0, 319, 199, 2);
        } else {
            pc.enterTextMode();
        }
        pc.locate(10, 1);
        pc.write("left over");
        host.type("anything\n");

        FailureScreen(pc).show(row.code, row.reference);

        // The text width is 40 columns in graphics mode and 80 in text mode, so each row is
        // compared padded to that width.
        const int width = row.graphicsMode ? 40 : 80;
        const auto shown = [&](int number) { return pc.display().text.rowCharacters(number); };
        const auto padded = [&](const std::string& text) {
            return text + std::string(static_cast<std::size_t>(width) - text.size(), ' ');
        };
        for (int number = 1; number <= 9; ++number) EXPECT_EQ(shown(number), padded("")) << "row " << number;
        EXPECT_EQ(shown(10), padded(row.row10));
        EXPECT_EQ(shown(11), padded(""));
        EXPECT_EQ(shown(12), padded(row.row12));
        EXPECT_EQ(shown(13), padded("Please press ENTER? anything"));
        // host.type queued "anything\n"; an empty queue shows the screen consumed all of it, with
        // the echo left on row 13.
        EXPECT_TRUE(host.keys.empty()) << "the answer was read up to Enter";
        if (row.graphicsMode) {
            // (200, 150) lay inside the colour-2 box drawn before, so 0 there means the clearing
            // reached the pixels.
            EXPECT_EQ(pc.pixel(200, 150), 0) << "the graphics screen was cleared";
        }
    }
}

}  // namespace
}  // namespace tambri
