#pragma once

#include <string>
#include <string_view>

#include "image/EditScreen.h"
#include "image/FailableStep.h"
#include "image/ImageModel.h"
#include "image/TransferBuffer.h"
#include "platform/Console.h"
#include "platform/GraphicsScreen.h"

namespace tambri {

// How the command loop goes on after Save.
enum class SaveOutcome {
    Finished,  // saved, or the failure to open reported: the cursor is drawn again on its cell
    Redrawn,   // no name: the screen was redrawn from the cell table; help line, cursor to (0, 0)
};

// How the image maker goes on after Get.
enum class GetOutcome {
    Loaded,      // the image is on the screen and in the cell table
    OpenFailed,  // reported on the message line over the listing; nothing else changed
    NoName,      // back to the entry screen, the image untouched
};

// Which command's table of messages a failure to open a file is reported from.
enum class FileCommand { Save, Get };

// The image files of the current directory: Save writes the cell table's picture in the block
// form a capture of the actual-size view gives, Get reads one back, draws it and rebuilds the
// cell table from the screen, and the directory listing shows which there are. A failure to
// open a file is reported on the message line; every other failure of these commands escapes to
// the image maker's failure screen, with the number of the step that raised it in the current
// step.
class ImageFile {
public:
    ImageFile(Console& console, GraphicsScreen& graphics, ImageModel& model, EditScreen& screen,
              CurrentStep& currentStep)
        : console_(console), graphics_(graphics), model_(model), screen_(screen), currentStep_(currentStep) {}

    // Key S; the caller has erased the cursor.
    [[nodiscard]] SaveOutcome save();
    // Key G, and the O answer at the entry screen.
    [[nodiscard]] GetOutcome get();
    // Key D: the listing until a key is pressed. The caller redraws the screen afterwards.
    void listDirectory();

    // As the image maker starts: no failure waits to be reported.
    void clearPendingFailure() { failurePending_ = false; }

    // The text shown between "*** " and " ***" for a failure to open a file. A code the
    // command's table has no text for is shown by number: "ERROR 75 ".
    static std::string failureMessage(FileCommand command, int failureCode);

    // Names longer than this are refused by Save, before ".IMG" is added: a DOS base name
    // has eight characters.
    static constexpr std::size_t kLongestSaveName = 8;
    // The file an image name designates: with no "." the name and ".IMG"; with one, the name
    // as typed, which the file service takes as DOS would ("HOUSE.IMG" is HOUSE.IMG).
    static std::string fileName(std::string_view imageName);

private:
    std::string askName(int reference);
    // Opens the file, or records the failure as pending and gives -1.
    int openFile(FileCommand command, const std::string& fileName);
    void reportOpenFailure(FileCommand command);
    void listImageFiles(std::string_view whenNone);
    void rebuildCellTableFromScreen();

    Console& console_;
    GraphicsScreen& graphics_;
    ImageModel& model_;
    EditScreen& screen_;
    CurrentStep& currentStep_;
    TransferBuffer buffer_;
    // Set when opening an image file fails, until the failure is reported.
    bool failurePending_ = false;
    // The code of the last failure to open a file, kept until the next one.
    int keptFailureCode_ = 0;
};

}  // namespace tambri
