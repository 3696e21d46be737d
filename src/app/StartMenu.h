#pragma once

#include <span>
#include <string_view>

#include "platform/Console.h"

namespace tambri {

// The title screen and the main menu, where the program begins and every restart leads.
class StartMenu {
public:
    explicit StartMenu(Console& console) : console_(console) {}

    // Prepares the screen and shows the two title lines.
    void showTitle();
    // Shows the menu, one line of the choices' labels (each "(N)..." with the blanks up to the
    // next), until the number of one is typed. Returns its index: 0 for (1).
    std::size_t choose(std::span<const std::string_view> labels);

private:
    void writeCentred(int row, std::string_view text);

    Console& console_;
};

}  // namespace tambri
