/*
 * Checks how the leading number of a text is read and how much of the text it takes. It also
 * checks how the number rounds to a 16-bit whole number and how a whole number is printed with its
 * sign slot and trailing blank.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/NumericValue.h"
#include "platform/PrintedNumber.h"

namespace tambri {
namespace {

TEST(NumericValue, ReadsTheLeadingNumberOfAText) {
    struct Case {
        std::string text;
        double value;
        std::size_t length;  // characters the number takes, trailing blanks included
    };
    // Blanks inside a number are skipped, so "1 2" reads 12. A comma, a semicolon or a second
    // point ends the number. D works as E, so "2D2" is 200, and a bare E still counts in the
    // length, so "1E" takes 2.
    const Case cases[] = {
        {"12abc", 12, 2},  {"x", 0, 0},  {"", 0, 0},        {"1 2", 12, 3},   {" 1 2 ", 12, 5},  {"12 abc", 12, 3},
        {"-5", -5, 2},     {"+7", 7, 2}, {" - 3", -3, 4},   {"-", 0, 0},      {".", 0, 0},       {"1.5", 1.5, 3},
        {".25", 0.25, 3},  {"3.", 3, 2}, {"1.2.3", 1.2, 3}, {"1E3", 1000, 3}, {"1e-2", 0.01, 4}, {"2D2", 200, 3},
        {"1.5d+1", 15, 6}, {"1E", 1, 2}, {"1,2", 1, 1},     {"7;8", 7, 1},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE("text \"" + row.text + "\"");
        EXPECT_DOUBLE_EQ(numericValue(row.text), row.value);
        EXPECT_EQ(numericLength(row.text), row.length);
    }
}

TEST(NumericValue, RoundsToSixteenBitWholeNumbers) {
    struct Case {
        std::string text;
        std::optional<std::int16_t> whole;
    };
    // Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3. A value that rounds outside
    // -32768 to 32767 gives no whole value, as 32767.5 does by rounding to 32768. A text with no
    // number gives 0.
    const Case cases[] = {
        {"2.5", 3},
        {"-2.5", -3},
        {"0.5", 1},
        {"-0.5", -1},
        {"1.4", 1},
        {"1.6", 2},
        {"-1.4", -1},
        {"32767", 32767},
        {"32767.4", 32767},
        {"32767.5", std::nullopt},
        {"32768", std::nullopt},
        {"-32768", -32768},
        {"-32768.4", -32768},
        {"-32768.5", std::nullopt},
        {"-32769", std::nullopt},
        {"1E10", std::nullopt},
        {"3.27E4", 32700},
        {std::string(60, '0') + "12", 12},  // leading zeros add no magnitude
        {"0." + std::string(60, '0') + "1", 0},
        {"x", 0},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE("text \"" + row.text + "\"");
        EXPECT_EQ(wholeNumericValue(row.text), row.whole);
    }
}

TEST(PrintedNumber, BlankOrMinusThenDigitsThenOneBlank) {
    struct Case {
        int value;
        std::string printed;
    };
    const Case cases[] = {
        {79, " 79 "},
        {0, " 0 "},
        {-3, "-3 "},
        {32767, " 32767 "},
        {-32768, "-32768 "},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.value);
        EXPECT_EQ(printedNumber(row.value), row.printed);
    }
}

}  // namespace
}  // namespace tambri
