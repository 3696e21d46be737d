/*
 * Checks that each failure code the program names has exactly one row in kFailureCodeTexts, with
 * its description. An unnamed code falls back to a plain numbered text, and a Failure keeps its
 * detail apart from its code.
 */
#include "platform/Failure.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace tambri {
namespace {

// Every code the program raises has its row, so that no report reads "failure 54"; the words
// are the PC's own for its codes.
TEST(FailureTest, EveryCodeHasItsRowAndItsWords) {
    struct Case {
        int code;
        const char* description;
    };
    const Case cases[] = {
        {FailureCode::IllegalFunctionCall, "illegal function call"},
        {FailureCode::Overflow, "number too large"},
        {FailureCode::SubscriptOutOfRange, "subscript out of range"},
        {FailureCode::TypeMismatch, "not a number"},
        {FailureCode::BadFileNumber, "file not open"},
        {FailureCode::FileNotFound, "file not found"},
        {FailureCode::BadFileMode, "bad file mode"},
        {FailureCode::DeviceIoError, "device I/O error"},
        {FailureCode::DiskFull, "disk full"},
        {FailureCode::InputPastEnd, "input past end of file"},
        {FailureCode::BadFileName, "bad file name"},
        {FailureCode::TooManyFiles, "too many files"},
        {FailureCode::PermissionDenied, "write-protected or read-only"},
        {FailureCode::DiskNotReady, "disk not ready"},
        {FailureCode::DiskMediaError, "disk media error"},
        {FailureCode::PathFileAccessError, "path/file access error"},
        {FailureCode::PathNotFound, "path not found"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.code);
        // ASSERT ends the test at once if the code has no row, before the description is compared.
        ASSERT_TRUE(failureCodeText(row.code).has_value());
        EXPECT_EQ(failureDescription(row.code), row.description);
    }
    // Equal counts, together with every named code having a row and no code repeating, mean the
    // table holds no row beyond the named codes.
    EXPECT_EQ(std::size(kFailureCodeTexts), std::size(cases)) << "a row for a code the program does not name";
    std::set<int> codes;
    // insert returns false in second when the code is already in the set, which flags a duplicate
    // row.
    for (const FailureCodeText& text : kFailureCodeTexts) EXPECT_TRUE(codes.insert(text.code).second) << text.code;
    EXPECT_EQ(failureDescription(99), "failure 99");
}

TEST(FailureTest, ADetailIsKeptApartFromTheCode) {
    EXPECT_EQ(Failure(FailureCode::DiskFull).detail(), "");
    // what() gives the numbered text for the code, here 61 for DiskFull, not its description.
    EXPECT_STREQ(Failure(FailureCode::DiskFull).what(), "failure 61");
    EXPECT_EQ(Failure(FailureCode::DiskFull, "cannot write A.IMG: No space left on device").detail(),
              "cannot write A.IMG: No space left on device");
}

}  // namespace
}  // namespace tambri
