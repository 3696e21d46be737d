/*
 * Saves the cell table's picture to an image file, loads one back onto the screen and into the
 * cell table, and lists the image files. Save asks for a name until one fits or is empty, packs
 * each cell's drawn colour into the transfer buffer and hands it, with the size, to
 * ImageFileFormat::write. Get lists the files, asks for a name, reads the numbers into the buffer,
 * resizes the model, draws the block and rebuilds the table from the screen's pixels. Each
 * failable action runs inside a FailableStep, so the current step names it. Only a failure to open
 * a file or to list files is caught here; a failure to open is kept in failurePending_ and
 * keptFailureCode_ until reportOpenFailure shows it.
 */
#include "image/ImageFile.h"

#include <optional>

#include "image/ConsoleFileStreams.h"
#include "image/ImageFileFormat.h"
#include "image/ReferenceNumbers.h"
#include "image/WarningTone.h"
#include "platform/BlockForm.h"
#include "platform/Failure.h"
#include "platform/PrintedNumber.h"

namespace tambri {

namespace {

constexpr std::string_view kNamePrompt = "NAME OF IMAGE";
constexpr std::string_view kIllegalName = "Illegal Name...";
// Two whole-note rests: four seconds to read "Illegal Name...".
constexpr std::string_view kIllegalNameRest = "mfp1p1";
constexpr std::string_view kImageFilePattern = "*.IMG";
constexpr std::string_view kExtension = ".IMG";
constexpr std::string_view kNoImageFileFound = "NO IMAGE FILE FOUND";
constexpr std::string_view kNoImageFiles = "NO IMAGE FILES ";
constexpr std::string_view kPressAnyKey = "PRESS ANY KEY TO CONTINUE";
// Long enough to read the message.
constexpr int kMessagePause_ms = 1000;

}  // namespace

// Looks the code up in the failure text table and picks the Save or Get message. A code with no
// entry, or one whose message for this command is empty, falls back to "ERROR" followed by the
// printed number.
std::string ImageFile::failureMessage(FileCommand command, int failureCode) {
    if (const std::optional<FailureCodeText> text = failureCodeText(failureCode)) {
        const std::string_view message = command == FileCommand::Save ? text->saveMessage : text->getMessage;
        if (!message.empty()) return std::string(message);
    }
    return "ERROR" + printedNumber(failureCode);
}

std::string ImageFile::fileName(std::string_view imageName) {
    // A dot anywhere makes the name a full file name. "HOUSE" becomes "HOUSE.IMG", while "A.B" is
    // left as typed.
    if (imageName.find('.') != std::string_view::npos) return std::string(imageName);
    return std::string(imageName) + std::string(kExtension);
}

SaveOutcome ImageFile::save() {
    std::string name;
    for (;;) {
        screen_.clearMessageLine();
        name = askName(ReferenceNumber::AskingNameForSave);
        // An empty answer cancels the save before anything is packed or opened.
        if (name.empty()) {
            screen_.redrawFromTable();
            return SaveOutcome::Redrawn;
        }
        // The length is tested before the extension is added, so "HOUSE.IMG" (9 characters) is
        // refused even though its base name fits.
        if (name.size() <= kLongestSaveName) break;
        playWarningTone(graphics_, currentStep_);
        // playWarningTone marks its own step through currentStep_; this step covers only the
        // message and the rest that follow.
        const FailableStep step(currentStep_, ReferenceNumber::AskingNameForSave);
        screen_.clearMessageLine();
        console_.write(kIllegalName);
        // After the rest the loop clears the message line and asks again.
        graphics_.play(kIllegalNameRest);
    }

    {
        // The picture the cell table holds, as the actual-size view shows it once drawn from the
        // table: after a failed Get the view may lie under the listing.
        const FailableStep step(currentStep_, ReferenceNumber::CapturingForSave);
        BlockForm::pack(
            model_.width(),
            model_.height(),
            [this](std::int64_t x, std::int64_t y) {
                // The packer asks for each pixel by 64-bit coordinates; they are narrowed to the
                // model's int indices and mapped through drawnColour, so the cell values rather
                // than the screen decide what is saved.
                return EditScreen::drawnColour(model_.cell(static_cast<int>(x), static_cast<int>(y)));
            },
            buffer_.span());
    }
    // openFile catches its own failure and gives -1, so failurePending_, not the handle, tells
    // whether the file opened.
    const int file = openFile(FileCommand::Save, fileName(name));
    if (failurePending_) {
        reportOpenFailure(FileCommand::Save);
        // The packed words are dropped on failure too, so the next command finds the buffer empty.
        buffer_.clear();
        screen_.showHelpLine();
        return SaveOutcome::Finished;
    }
    // write sends every line through this sink to the open file and closes it itself.
    ConsoleLineSink sink(console_, file);
    ImageFileFormat::write(sink, model_.width(), model_.height(), buffer_, currentStep_);
    screen_.showHelpLine();
    buffer_.clear();
    return SaveOutcome::Finished;
}

GetOutcome ImageFile::get() {
    {
        const FailableStep step(currentStep_, ReferenceNumber::ListingForGet);
        listImageFiles(kNoImageFileFound);
        for (int line = 0; line < 3; ++line) console_.lineEnd();
    }
    screen_.clearMessageLine();
    const std::string name = askName(ReferenceNumber::AskingNameForGet);
    // With no name nothing is opened, and the buffer and the model are left as they were.
    if (name.empty()) return GetOutcome::NoName;

    const int file = openFile(FileCommand::Get, fileName(name));
    if (failurePending_) {
        reportOpenFailure(FileCommand::Get);
        return GetOutcome::OpenFailed;
    }
    ConsoleNumberSource source(console_, file);
    // read checks the word count, width and height as it reads them; a bad number or a failing
    // read throws out of get to the caller, not to reportOpenFailure.
    const ImageFileHeader header = ImageFileFormat::read(source, buffer_, currentStep_);

    // setSize recomputes both origins and resets the cursor before the editing screen is drawn, so
    // the grid and the block land where the new size puts them.
    model_.setSize(header.width, header.height);
    screen_.drawEditingScreen();
    {
        // The block's own size, in words 0 and 1, need not agree with the width and height;
        // one that would not lie wholly on the screen is refused by the drawing.
        const FailableStep step(currentStep_, ReferenceNumber::DrawingLoadedBlock);
        const PixelPoint origin = model_.actualSizeOrigin();
        graphics_.drawBlock(origin.x, origin.y, buffer_.span());
    }
    buffer_.clear();
    // The whole table, cells outside the new size included, is zeroed before the loop refills only
    // the image's cells.
    model_.clearCells();
    // The table is rebuilt from the pixels the block left in the actual-size view, not from the
    // buffer words, which are already cleared.
    rebuildCellTableFromScreen();
    return GetOutcome::Loaded;
}

void ImageFile::listDirectory() {
    {
        const FailableStep step(currentStep_, ReferenceNumber::ListingDirectory);
        listImageFiles(kNoImageFiles);
    }
    // A second step covers the prompt and the wait for a key, so a failure there is told apart
    // from one in the listing.
    const FailableStep step(currentStep_, ReferenceNumber::WaitingAfterListing);
    console_.locate(EditScreen::kMessageRow, 1);
    console_.write(kPressAnyKey);
    console_.waitKey();
}

std::string ImageFile::askName(int reference) {
    const FailableStep step(currentStep_, reference);
    // The cursor stays on row 24 after Enter: a line end there would scroll the graphics screen.
    return console_.askText(kNamePrompt, AfterEntry::StayOnRow);
}

int ImageFile::openFile(FileCommand command, const std::string& fileName) {
    const FailableStep step(
        currentStep_, command == FileCommand::Save ? ReferenceNumber::OpeningForSave : ReferenceNumber::OpeningForGet);
    try {
        return command == FileCommand::Save ? console_.openForWriting(fileName) : console_.openForReading(fileName);
    } catch (const Failure& failure) {
        failurePending_ = true;
        // The code stays after the report; failurePending_ alone says whether a failure still
        // waits.
        keptFailureCode_ = failure.code();
        return -1;
    }
}

void ImageFile::reportOpenFailure(FileCommand command) {
    // Cleared before any text is shown, so a pending failure is reported at most once even if the
    // report itself fails.
    failurePending_ = false;
    const std::string text = failureMessage(command, keptFailureCode_);
    screen_.clearMessageLine();
    const FailableStep step(currentStep_, ReferenceNumber::ReportingOpenFailure);
    console_.write("*** " + text + " ***");
    console_.pause(kMessagePause_ms);
}

void ImageFile::listImageFiles(std::string_view whenNone) {
    console_.clearScreen();
    try {
        // Any Failure from the listing is taken as nothing to list and is replaced by the caller's
        // text between line ends.
        console_.listFiles(kImageFilePattern);
    } catch (const Failure&) {
        // Nothing to list is no failure of the image maker: it is said on the screen instead.
        console_.lineEnd();
        console_.write(whenNone);
        console_.lineEnd();
    }
}

void ImageFile::rebuildCellTableFromScreen() {
    const FailableStep step(currentStep_, ReferenceNumber::RebuildingCellTable);
    console_.locate(EditScreen::kMessageRow, 1);
    // The "just a moment" message stays on the message row while every cell is read back.
    console_.write(EditScreen::kJustAMoment);
    for (int y = 0; y < model_.height(); ++y) {
        for (int x = 0; x < model_.width(); ++x) {
            const PixelPoint actual = model_.actualSizePixel(x, y);
            // The pixel's colour is narrowed to the table's 16-bit type, then stored and painted
            // into the magnified cell.
            const auto value = static_cast<std::int16_t>(graphics_.pixel(actual.x, actual.y));
            model_.setCell(x, y, value);
            screen_.fillCellInside(x, y, value);
        }
    }
}

}  // namespace tambri
