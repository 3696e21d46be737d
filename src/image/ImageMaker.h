#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "image/EditScreen.h"
#include "image/FailableStep.h"
#include "image/ImageFile.h"
#include "image/ImageModel.h"
#include "platform/Console.h"
#include "platform/GraphicsScreen.h"
#include "platform/KeyText.h"

namespace tambri {

// Menu choice 1: the image maker. Ends only by a restart (RestartRequest): after End, or
// after the failure screen has reported a failure that escaped one of its steps.
class ImageMaker {
public:
    ImageMaker(Console& console, GraphicsScreen& graphics)
        : console_(console),
          graphics_(graphics),
          screen_(console, graphics, model_, currentStep_, helpLine()),
          files_(console, graphics, model_, screen_, currentStep_) {}
    void run();

    // The message line's help: "F1/2-COL" for the colour keys, then each command's label.
    static std::string_view helpLine();

private:
    // Where the image maker goes next; each stage names the one that follows it.
    enum class Stage { EntryScreen, SizeQuestions, CommandLoop };

    // A command of the command loop: its key (either case), its label on the help line, and
    // what it does, the cursor already erased. It gives the stage to go to, or nullopt to
    // draw the cursor again and go on.
    struct Command {
        char key;
        std::string_view label;
        std::optional<Stage> (ImageMaker::*run)();
    };
    static std::span<const Command> commands();

    [[noreturn]] void runStages();
    void showEntryScreen();
    Stage chooseNewOrOld();
    void askSize();
    Stage commandLoop();
    void handleExtendedKey(int scanCode);
    // A press of a pointer on a cell of the grid moves the cursor there, as the arrow keys do;
    // anywhere else it does nothing.
    void moveCursorToPressedCell(PointerPress press);
    // The cursor erased from its cell and drawn on `cell`.
    void moveCursorTo(CellPosition cell);
    void paintAtCursor(const KeyText& key);
    std::optional<Stage> newImage();
    std::optional<Stage> end();
    std::optional<Stage> listDirectory();
    std::optional<Stage> save();
    std::optional<Stage> get();
    bool confirm(std::string_view question, int reference);
    [[noreturn]] void leaveForTitleScreen();

    Console& console_;
    GraphicsScreen& graphics_;
    ImageModel model_;
    CurrentStep currentStep_;
    EditScreen screen_;
    ImageFile files_;
    // Whether an image has reached the command loop since the image maker started: a Get after
    // the entry screen's O answer that cannot open its file goes back to it.
    bool imageSetUp_ = false;
};

}  // namespace tambri
