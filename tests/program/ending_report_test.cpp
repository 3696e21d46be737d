#include <gtest/gtest.h>

#include <string>

#include "pc/EmulatedPc.h"
#include "platform/Failure.h"
#include "program/EndingReport.h"
#include "support/FakeHost.h"
#include "support/TempDirectory.h"

namespace tambri {
namespace {

// What ended the program, on the PC's 80-column screen: the code and what it means in light
// red on row 10, the details and the host's prompt below in light grey.
TEST(EndingReportTest, TheFailureItsMeaningItsDetailsAndThePrompt) {
    struct Case {
        const char* name;
        Failure failure;
        std::string detail;  // row 12; the prompt follows on row 14, or on 12 with no detail
    };
    const Case cases[] = {
        {"with details",
         Failure(FailureCode::PathFileAccessError, "cannot create TMB.INI: Is a directory"),
         "cannot create TMB.INI: Is a directory"},
        {"a code raised without details", Failure(FailureCode::BadFileMode), ""},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        testing::FakeHost host;
        const testing::TempDirectory directory;
        EmulatedPc pc(host, directory.path());
        pc.enterGraphicsMode();
        showEndingReport(pc, row.failure, "Press any key to close.");

        const DisplayState& display = pc.display();
        EXPECT_EQ(display.mode, ScreenMode::Text80);
        const std::string headline = "The program has ended with failure " + std::to_string(row.failure.code()) + ": " +
                                     failureDescription(row.failure.code()) + ".";
        EXPECT_EQ(display.text.rowCharacters(10).substr(0, headline.size()), headline);
        EXPECT_EQ(display.text.cell(10, 1).attribute, 0x0C) << "light red on black";
        const int promptRow = row.detail.empty() ? 12 : 14;
        if (!row.detail.empty()) {
            EXPECT_EQ(display.text.rowCharacters(12).substr(0, row.detail.size()), row.detail);
            EXPECT_EQ(display.text.cell(12, 1).attribute, 0x07) << "light grey on black";
        }
        EXPECT_EQ(display.text.rowCharacters(promptRow).substr(0, 23), "Press any key to close.");
    }
}

}  // namespace
}  // namespace tambri
