#include "program/TopLoop.h"

#include "app/StartMenu.h"
#include "image/ImageMaker.h"
#include "platform/ProgramFlow.h"
#include "setup/AuthoringSetup.h"
#include "setup/EditorSetup.h"

namespace tambri {

namespace {

// Runs one part with its state new. Each part ends by throwing RestartRequest.
void runChoice(MenuChoice choice, Console& console, GraphicsScreen& graphics) {
    switch (choice) {
    case MenuChoice::ImageMaker:
        ImageMaker(console, graphics).run();
        break;
    case MenuChoice::EditorSetup:
        EditorSetup(console).run();
        break;
    case MenuChoice::AuthoringSetup:
        AuthoringSetup(console).run();
        break;
    case MenuChoice::End:
        console.endProgram();
    }
}

}  // namespace

void runProgram(Console& console, GraphicsScreen& graphics) {
    for (;;) {
        try {
            StartMenu menu(console);
            menu.showTitle();
            for (;;) runChoice(menu.choose(), console, graphics);
        } catch (const RestartRequest&) {
            console.closeAllFiles();
        } catch (const ProgramEnd&) {
            return;
        }
    }
}

}  // namespace tambri
