#include "app/StartMenu.h"

#include <cmath>
#include <string>

#include "platform/NumericValue.h"

namespace tambri {

namespace {

constexpr std::string_view kTitle = "TAMBRI UTILITIES PROGRAM";
// The notice line: 38 characters, so it starts at column 21.
constexpr std::string_view kNotice = "Pictures and settings for TAMBRI, v1.0";
constexpr int kStartUpColour = 10;  // light green, for the titles, the menu and the setups

}  // namespace

void StartMenu::showTitle() {
    console_.enterTextMode();
    console_.setColours(7, 0);
    console_.clearScreen();
    console_.setColours(kStartUpColour, 0);
    writeCentred(3, kTitle);
    writeCentred(5, kNotice);
}

void StartMenu::writeCentred(int row, std::string_view text) {
    // (80 - length) / 2 to the nearest column; a centre between two columns goes right, so
    // a 24-character title starts at column 28 and a 38-character one at 21.
    const int column = static_cast<int>(std::floor((80.0 - static_cast<double>(text.size())) / 2.0 + 0.5));
    console_.locate(row, column);
    console_.write(text);
}

std::size_t StartMenu::choose(std::span<const std::string_view> labels) {
    std::string menuLine;
    for (const std::string_view label : labels) menuLine += label;
    const auto choices = static_cast<int>(labels.size());
    for (;;) {
        console_.locate(12, 1);
        console_.write("Menu of options:");
        console_.lineEnd();
        console_.lineEnd();
        console_.lineEnd();
        console_.write(menuLine);
        console_.lineEnd();
        console_.lineEnd();
        console_.write("CHOOSE :");
        const std::string choice = console_.readLine();
        // An empty line, a number of no choice, or one too large for 16 bits: the menu alone.
        const auto number = choice.empty() ? std::nullopt : wholeNumericValue(choice);
        if (number && *number >= 1 && *number <= choices) return static_cast<std::size_t>(*number - 1);
        console_.clearScreen();
    }
}

}  // namespace tambri
