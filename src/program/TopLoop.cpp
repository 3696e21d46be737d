#include "program/TopLoop.h"

#include <string_view>
#include <vector>

#include "app/StartMenu.h"
#include "image/ImageMaker.h"
#include "platform/ProgramFlow.h"
#include "setup/AuthoringSetup.h"
#include "setup/EditorSetup.h"

namespace tambri {

namespace {

// The main menu's choices in their order: the label on the menu line, with the blanks that
// lead to the next, and the part that runs, with its state new. Each part ends by throwing
// RestartRequest; the last ends the program.
struct MenuChoice {
    std::string_view label;
    void (*run)(Console& console, GraphicsScreen& graphics);
};

constexpr MenuChoice kMenuChoices[] = {
    {"(1)Begin IMAGE Program    ",
     [](Console& console, GraphicsScreen& graphics) { ImageMaker(console, graphics).run(); }},
    {"(2)Setup TAMBRI   ", [](Console& console, GraphicsScreen&) { EditorSetup(console).run(); }},
    {"(3)Setup Create    ", [](Console& console, GraphicsScreen&) { AuthoringSetup(console).run(); }},
    {"(4)END", [](Console& console, GraphicsScreen&) { console.endProgram(); }},
};

std::vector<std::string_view> menuLabels() {
    std::vector<std::string_view> labels;
    for (const MenuChoice& choice : kMenuChoices) labels.push_back(choice.label);
    return labels;
}

}  // namespace

void runProgram(Console& console, GraphicsScreen& graphics) {
    const std::vector<std::string_view> labels = menuLabels();
    for (;;) {
        try {
            StartMenu menu(console);
            menu.showTitle();
            for (;;) kMenuChoices[menu.choose(labels)].run(console, graphics);
        } catch (const RestartRequest&) {
            console.closeAllFiles();
        } catch (const ProgramEnd&) {
            return;
        }
    }
}

}  // namespace tambri
