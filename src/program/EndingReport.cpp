/*
 * Draws a report on a cleared text screen, starting at row 10: a light red headline with the
 * failure code and its description, the details in light grey, and the prompt.
 */
#include "program/EndingReport.h"

#include <string>

#include "platform/Failure.h"

namespace tambri {

namespace {

constexpr int kFirstRow = 10;
constexpr int kLightRed = 12;
constexpr int kLightGrey = 7;

}  // namespace

void showEndingReport(Console& console, const Failure& failure, std::string_view prompt) {
    showReport(console,
               "The program has ended with failure " + std::to_string(failure.code()) + ": " +
                   failureDescription(failure.code()) + ".",
               failure.detail(),
               prompt);
}

void showReport(Console& console, std::string_view headline, std::string_view detail, std::string_view prompt) {
    console.enterTextMode();
    console.setColours(kLightRed, 0);
    console.clearScreen();
    console.locate(kFirstRow, 1);
    console.write(headline);
    console.lineEnd();
    console.setColours(kLightGrey, 0);
    // With no detail, both the detail and its blank line are left out, so the prompt follows the
    // headline after a single blank row.
    if (!detail.empty()) {
        console.lineEnd();
        console.write(detail);
        console.lineEnd();
    }
    console.lineEnd();
    console.write(prompt);
}

}  // namespace tambri
