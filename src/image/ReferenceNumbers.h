#pragma once

namespace tambri::ReferenceNumber {

// The fixed number of each step of the image maker that can fail, shown by the failure
// screen so that a report names the step that was running. The first group is the
// documented list, kept as published; the second group numbers the remaining steps in the
// order they run, in gaps of the same numbering.

// The documented steps.
constexpr int EnteringEntryScreenGraphics = 10080;
constexpr int CapturingForSave = 11850;
constexpr int WritingWordCount = 11980;
constexpr int WritingWidthAndHeight = 11990;
constexpr int WritingBufferWord = 12010;
constexpr int ClosingAfterSave = 12030;
constexpr int ReadingCountWidthHeight = 12220;
constexpr int ReadingBufferWord = 12240;
constexpr int ClosingAfterGet = 12270;
constexpr int DrawingLoadedBlock = 12300;

// Our own numbers for the steps the list leaves open.
constexpr int WritingEntryScreen = 10090;  // title, notice and the (N)ew or (O)ld question
constexpr int WaitingForNewOrOld = 10100;
constexpr int AskingWidth = 10120;
constexpr int AskingHeight = 10140;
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

}  // namespace tambri::ReferenceNumber
