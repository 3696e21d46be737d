#pragma once

namespace tambri::ReferenceNumber {

// The fixed number of each step of the image maker that can fail, shown by the failure
// screen so that a report names the step that was running. The documented steps keep their
// published numbers; the others are our own, numbered in the order they run, in the gaps of the
// same numbering around the documented steps of the same command. One table, in order.

// Entry screen and size questions.
constexpr int EnteringEntryScreenGraphics = 10080;  // documented
constexpr int WritingEntryScreen = 10090;           // title, notice and the (N)ew or (O)ld question
constexpr int WaitingForNewOrOld = 10100;
constexpr int AskingWidth = 10120;
constexpr int AskingHeight = 10140;

// Editing screen and command loop.
constexpr int DrawingEditingScreen = 10200;  // mode, colours, grid, legends, frame
constexpr int RedrawingFromTable = 10250;    // "Just a moment..." and every cell painted again
constexpr int WritingMessageLine = 10300;    // clearing it and the help line
constexpr int DrawingCursor = 10310;
constexpr int ErasingCursor = 10320;
constexpr int WaitingForCommand = 10400;
constexpr int ChangingBackground = 10500;  // F1: its tone and the colours applied
constexpr int ChangingPalette = 10510;     // F2: its tone and the colours applied
constexpr int PaintingCell = 10600;
constexpr int PlayingWarningTone = 10700;
constexpr int AskingEraseImage = 10710;  // the question and its echoed keys
constexpr int AskingEnd = 10720;         // the question and its echoed keys
constexpr int ClearingForNewImage = 10730;
constexpr int LeavingForTextMode = 10740;

// Save.
constexpr int AskingNameForSave = 11800;  // the name prompt, and "Illegal Name..." with its rest
constexpr int CapturingForSave = 11850;   // documented
constexpr int OpeningForSave = 11900;     // its failures are reported on the message line
constexpr int ReportingOpenFailure = 11950;  // the message line and its pause, for Save and Get
constexpr int WritingWordCount = 11980;      // documented
constexpr int WritingWidthAndHeight = 11990;  // documented
constexpr int WritingBufferWord = 12010;      // documented
constexpr int ClosingAfterSave = 12030;       // documented

// Get.
constexpr int ListingForGet = 12100;  // its failures show "NO IMAGE FILE FOUND"
constexpr int AskingNameForGet = 12150;
constexpr int OpeningForGet = 12200;            // its failures are reported on the message line
constexpr int ReadingCountWidthHeight = 12220;  // documented
constexpr int ReadingBufferWord = 12240;        // documented
constexpr int ClosingAfterGet = 12270;          // documented
constexpr int DrawingLoadedBlock = 12300;       // documented
constexpr int RebuildingCellTable = 12320;      // "Just a moment..." and the cells read from the screen

// Directory listing (key D).
constexpr int ListingDirectory = 12400;  // its failures show "NO IMAGE FILES "
constexpr int WaitingAfterListing = 12410;

}  // namespace tambri::ReferenceNumber
