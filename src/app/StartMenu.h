#pragma once

#include "platform/Console.h"

namespace tambri {

// What the main menu asks the top loop to start.
enum class MenuChoice { ImageMaker = 1, EditorSetup = 2, AuthoringSetup = 3, End = 4 };

// The title screen and the main menu, where the program begins and every restart leads.
class StartMenu {
public:
    explicit StartMenu(Console& console) : console_(console) {}

    // Prepares the screen and shows the two title lines.
    void showTitle();
    // Shows the menu until a choice from 1 to 4 is typed.
    MenuChoice choose();

private:
    void writeCentred(int row, std::string_view text);

    Console& console_;
};

}  // namespace tambri
