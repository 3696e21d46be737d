#pragma once

namespace tambri::ReferenceNumber {

// The fixed number of each step of the image maker that can fail, shown by the failure
// screen so that a report names the step that was running. The steps marked "documented" keep
// their published numbers; the others are numbered in the order they run, in the gaps of the
// same numbering around the documented steps of the same command. One table, in order.

enum : int {
    // Entry screen and size questions.
    EnteringEntryScreenGraphics = 10080,  // documented
    WritingEntryScreen = 10090,           // title, notice and the (N)ew or (O)ld question
    WaitingForNewOrOld = 10100,
    AskingWidth = 10120,
    AskingHeight = 10140,

    // Editing screen and command loop.
    DrawingEditingScreen = 10200,  // mode, colours, grid, legends, frame
    RedrawingFromTable = 10250,    // "Just a moment..." and every cell painted again
    WritingMessageLine = 10300,    // clearing it and the help line
    DrawingCursor = 10310,
    ErasingCursor = 10320,
    WaitingForCommand = 10400,
    ChangingBackground = 10500,  // F1: its tone and the colours applied
    ChangingPalette = 10510,     // F2: its tone and the colours applied
    PaintingCell = 10600,
    PlayingWarningTone = 10700,
    AskingEraseImage = 10710,  // the question and its echoed keys
    AskingEnd = 10720,         // the question and its echoed keys
    ClearingForNewImage = 10730,
    LeavingForTextMode = 10740,

    // Save.
    AskingNameForSave = 11800,      // the name prompt, and "Illegal Name..." with its rest
    CapturingForSave = 11850,       // documented
    OpeningForSave = 11900,         // its failures are reported on the message line
    ReportingOpenFailure = 11950,   // the message line and its pause, for Save and Get
    WritingWordCount = 11980,       // documented
    WritingWidthAndHeight = 11990,  // documented
    WritingBufferWord = 12010,      // documented
    ClosingAfterSave = 12030,       // documented

    // Get.
    ListingForGet = 12100,  // its failures show "NO IMAGE FILE FOUND"
    AskingNameForGet = 12150,
    OpeningForGet = 12200,            // its failures are reported on the message line
    ReadingCountWidthHeight = 12220,  // documented
    ReadingBufferWord = 12240,        // documented
    ClosingAfterGet = 12270,          // documented
    DrawingLoadedBlock = 12300,       // documented
    RebuildingCellTable = 12320,      // "Just a moment..." and the cells read from the screen

    // Directory listing (key D).
    ListingDirectory = 12400,  // its failures show "NO IMAGE FILES "
    WaitingAfterListing = 12410,
};

}  // namespace tambri::ReferenceNumber
