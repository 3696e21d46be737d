#include "image/ImageMaker.h"

#include <algorithm>
#include <string>

#include "image/CursorKeys.h"
#include "image/FailureScreen.h"
#include "image/ReferenceNumbers.h"
#include "image/WarningTone.h"
#include "platform/AsciiCase.h"
#include "platform/Failure.h"
#include "platform/NumericValue.h"
#include "platform/ProgramFlow.h"

namespace tambri {

namespace {

constexpr std::string_view kTitle = "TAMBRI IMAGE MAKER";
// The notice line; it must end before column 40 of row 12.
constexpr std::string_view kNotice = "Draw, save and load small images";
constexpr std::string_view kNewOrOld = "Specify (N)ew image or (O)ld?";
constexpr std::string_view kWidthQuestion = "Specify width of image (2 to 40) ";
constexpr std::string_view kHeightQuestion = "Specify height of image (2 to 30) ";
constexpr std::string_view kEraseQuestion = "ERASE IMAGE (Y/N)";
constexpr std::string_view kEndQuestion = "End (Y/N)";

constexpr std::string_view kColourKeysHelp = "F1/2-COL";
// F1 sounds the warning tone's low A, F2 the A an octave above.
constexpr std::string_view kPaletteTone = "mfo2a16";

}  // namespace

void ImageMaker::run() {
    files_.clearPendingFailure();
    // From here until the restart, a failure that escapes a step is reported with the
    // number of that step. A failure in the report itself ends the program.
    try {
        runStages();
    } catch (const Failure& failure) {
        FailureScreen(console_).show(failure.code(), currentStep_.reference);
        throw RestartRequest{};
    }
}

void ImageMaker::runStages() {
    Stage stage = Stage::EntryScreen;
    for (;;) {
        switch (stage) {
        case Stage::EntryScreen:
            showEntryScreen();
            stage = chooseNewOrOld();
            break;
        case Stage::SizeQuestions:
            askSize();
            model_.clearCells();
            screen_.drawEditingScreen();
            stage = Stage::CommandLoop;
            break;
        case Stage::CommandLoop:
            stage = commandLoop();
            break;
        }
    }
}

void ImageMaker::showEntryScreen() {
    {
        const FailableStep step(currentStep_, ReferenceNumber::EnteringEntryScreenGraphics);
        graphics_.enterGraphicsMode();
    }
    const FailableStep step(currentStep_, ReferenceNumber::WritingEntryScreen);
    console_.clearScreen();
    // Each text is followed by its line end and three empty lines, as the screen was always
    // written; the next locate puts the following text in its place regardless.
    const auto writeLine = [this](int row, int column, std::string_view text) {
        console_.locate(row, column);
        console_.write(text);
        for (int lineEnd = 0; lineEnd < 4; ++lineEnd) console_.lineEnd();
    };
    writeLine(10, 11, kTitle);
    writeLine(12, 7, kNotice);
    console_.locate(15, 1);
    console_.write(kNewOrOld);
}

ImageMaker::Stage ImageMaker::chooseNewOrOld() {
    const FailableStep step(currentStep_, ReferenceNumber::WaitingForNewOrOld);
    for (;;) {
        const KeyText key = console_.waitKey();
        if (key == "N" || key == "n") {
            console_.write("NEW");
            console_.lineEnd();
            return Stage::SizeQuestions;
        }
        if (key == "O" || key == "o") {
            console_.write("OLD");
            console_.lineEnd();
            switch (files_.get()) {
            case GetOutcome::Loaded:
                return Stage::CommandLoop;
            case GetOutcome::OpenFailed:
                // The command loop resumes for the image there is, as after a failed Get from
                // the loop; with none set up yet there is nothing to go back to but this screen.
                return imageSetUp_ ? Stage::CommandLoop : Stage::EntryScreen;
            case GetOutcome::NoName:
                return Stage::EntryScreen;
            }
        }
    }
}

void ImageMaker::askSize() {
    int width = 0;
    {
        const FailableStep step(currentStep_, ReferenceNumber::AskingWidth);
        do {
            console_.lineEnd();
            console_.lineEnd();
            console_.write(kWidthQuestion);
            width = console_.askNumber("");
        } while (width < ImageModel::kMinimumWidth || width > ImageModel::kMaximumWidth);
    }
    int height = 0;
    {
        const FailableStep step(currentStep_, ReferenceNumber::AskingHeight);
        do {
            console_.lineEnd();
            console_.lineEnd();
            console_.write(kHeightQuestion);
            height = console_.askNumber("");
        } while (height < ImageModel::kMinimumHeight || height > ImageModel::kMaximumHeight);
    }
    model_.setSize(width, height);
}

ImageMaker::Stage ImageMaker::commandLoop() {
    imageSetUp_ = true;
    screen_.showHelpLine();
    model_.setCursor(CellPosition{0, 0});
    screen_.drawCursor();
    for (;;) {
        Input input;
        {
            const FailableStep step(currentStep_, ReferenceNumber::WaitingForCommand);
            input = console_.waitInput();
        }
        if (const auto* const press = std::get_if<PointerPress>(&input)) {
            moveCursorToPressedCell(*press);
            continue;
        }
        const KeyText key = std::get<KeyText>(std::move(input));
        if (isExtendedKey(key)) {
            handleExtendedKey(scanCodeOf(key));
            continue;
        }
        if (key.size() != 1) continue;

        screen_.eraseCursor();
        std::optional<Stage> next;
        const auto command = std::find_if(commands().begin(), commands().end(), [&key](const Command& candidate) {
            return candidate.key == asciiUpper(key.front());
        });
        if (command != commands().end()) {
            next = (this->*command->run)();
        } else {
            paintAtCursor(key);
        }
        if (next) return *next;
        screen_.drawCursor();
    }
}

std::span<const ImageMaker::Command> ImageMaker::commands() {
    static constexpr Command kCommands[] = {
        {'D', "(D)ir", &ImageMaker::listDirectory},
        {'G', "(G)et", &ImageMaker::get},
        {'S', "(S)ave", &ImageMaker::save},
        {'N', "(N)ew", &ImageMaker::newImage},
        {'E', "(E)nd", &ImageMaker::end},
    };
    return kCommands;
}

std::string_view ImageMaker::helpLine() {
    static const std::string kHelpLine = [] {
        std::string line(kColourKeysHelp);
        for (const Command& command : commands()) line += " " + std::string(command.label);
        return line;
    }();
    return kHelpLine;
}

std::optional<ImageMaker::Stage> ImageMaker::newImage() {
    if (confirm(kEraseQuestion, ReferenceNumber::AskingEraseImage)) {
        const FailableStep step(currentStep_, ReferenceNumber::ClearingForNewImage);
        model_.clearCells();
        console_.clearScreen();
        return Stage::SizeQuestions;
    }
    screen_.showHelpLine();
    return std::nullopt;
}

std::optional<ImageMaker::Stage> ImageMaker::end() {
    if (confirm(kEndQuestion, ReferenceNumber::AskingEnd)) leaveForTitleScreen();
    screen_.showHelpLine();
    return std::nullopt;
}

std::optional<ImageMaker::Stage> ImageMaker::listDirectory() {
    files_.listDirectory();
    screen_.redrawFromTable();
    return Stage::CommandLoop;
}

std::optional<ImageMaker::Stage> ImageMaker::save() {
    if (files_.save() == SaveOutcome::Redrawn) return Stage::CommandLoop;
    return std::nullopt;
}

std::optional<ImageMaker::Stage> ImageMaker::get() {
    // A failed Get leaves the listing on the screen: the help line and the cursor at (0, 0) go
    // over it until a later command redraws.
    if (files_.get() == GetOutcome::NoName) return Stage::EntryScreen;
    return Stage::CommandLoop;
}

void ImageMaker::moveCursorTo(CellPosition cell) {
    screen_.eraseCursor();
    model_.setCursor(cell);
    screen_.drawCursor();
}

void ImageMaker::moveCursorToPressedCell(PointerPress press) {
    if (const std::optional<CellPosition> cell = model_.cellAt(PixelPoint{press.x, press.y})) moveCursorTo(*cell);
}

void ImageMaker::handleExtendedKey(int scanCode) {
    if (const auto moved = cursorAfterKey(scanCode, model_.cursor(), model_.width(), model_.height())) {
        moveCursorTo(*moved);
        return;
    }
    if (scanCode == ScanCode::F1) {
        const FailableStep step(currentStep_, ReferenceNumber::ChangingBackground);
        graphics_.play(kWarningTone);
        model_.nextBackground();
        graphics_.applyColours(model_.background(), model_.palette());
    } else if (scanCode == ScanCode::F2) {
        const FailableStep step(currentStep_, ReferenceNumber::ChangingPalette);
        graphics_.play(kPaletteTone);
        model_.togglePalette();
        graphics_.applyColours(model_.background(), model_.palette());
    }
}

void ImageMaker::paintAtCursor(const KeyText& key) {
    // "0" to "9" give their value; every other character, the blank and Enter among them,
    // has no leading number and gives 0.
    const std::int16_t value = wholeNumericValue(key).value_or(0);
    const CellPosition cursor = model_.cursor();
    model_.setCell(cursor.x, cursor.y, value);
    screen_.paintCell(cursor.x, cursor.y, value);
}

bool ImageMaker::confirm(std::string_view question, int reference) {
    screen_.clearMessageLine();
    playWarningTone(graphics_, currentStep_);
    const FailableStep step(currentStep_, reference);
    console_.locate(EditScreen::kMessageRow, 1);
    console_.write(question);
    // The echo runs up to the row's last column and stops there, so that the graphics screen
    // never scrolls; every key is still read and handled once the row is full.
    bool rowFull = false;
    for (;;) {
        const KeyText key = console_.waitKey();
        if (!rowFull) {
            rowFull = console_.cursorColumn() + static_cast<int>(key.size()) > console_.columns();
            console_.writeWithinRow(key);
        }
        if (key == "Y" || key == "y") return true;
        if (key == "N" || key == "n") return false;
    }
}

void ImageMaker::leaveForTitleScreen() {
    {
        const FailableStep step(currentStep_, ReferenceNumber::LeavingForTextMode);
        console_.enterTextMode();
        console_.clearScreen();
    }
    throw RestartRequest{};
}

}  // namespace tambri
