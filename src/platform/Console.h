#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/KeyText.h"

namespace tambri {

// Where the cursor goes after Enter ends a question entry.
enum class AfterEntry { NextRow, StayOnRow };

// The PC's text console, keyboard, speaker and files, as the program uses them. Rows and
// columns count from 1. Text is code page 437. Every call may throw Failure (a platform
// failure code) or SessionEnd (the host has no more keys to give, or was closed).
class Console {
public:
    virtual ~Console() = default;

    // --- Screen -------------------------------------------------------------------------
    // 80 by 25 text mode (leaving the graphics mode if it was on); the screen is cleared.
    virtual void enterTextMode() = 0;
    // Foreground 0 to 15, background 0 to 7, for all later text, blanks included.
    virtual void setColours(int foreground, int background) = 0;
    // Fills the screen with the current background; cursor to row 1, column 1.
    virtual void clearScreen() = 0;
    // Moves the cursor; an omitted coordinate stays as it is.
    virtual void locate(std::optional<int> row, std::optional<int> column) = 0;
    virtual void setCursorVisible(bool visible) = 0;
    // Writes text at the cursor with no line end. Writing into the last column of a row
    // moves the cursor on to the start of the next row, scrolling rows 1 to 24 from row 24.
    virtual void write(std::string_view text) = 0;
    // Writes text at the cursor as the PC echoes a typed key: a character written into the
    // row's last column leaves the cursor there and the rest of `text` is dropped, so the row
    // is never left and the screen never scrolls.
    virtual void writeWithinRow(std::string_view text) = 0;
    // Column 1 of the next row; on row 24 rows 1 to 24 scroll up one.
    virtual void lineEnd() = 0;
    // Blanks up to the next 14-column print zone (1, 15, 29, ...); after the last zone that
    // fits the row, the start of the next row instead.
    virtual void nextPrintZone() = 0;
    // Blanks up to `column`; a column left of the cursor first ends the line. 0 or 1 at a
    // row's start does not move.
    virtual void tabToColumn(int column) = 0;
    // The printed-number form of `value`: " 79 ", "-3 ".
    virtual void writeNumber(int value) = 0;
    virtual int cursorRow() const = 0;
    virtual int cursorColumn() const = 0;
    // 80 in text mode, 40 in the graphics mode.
    virtual int columns() const = 0;

    // --- Keyboard -------------------------------------------------------------------------
    // Returns at once: an empty text, or a key text.
    virtual KeyText pollKey() = 0;
    // Waits for the next key.
    virtual KeyText waitKey() = 0;
    // Waits for the next key or press of a pointer on the screen. A host without a pointer
    // gives only keys; waitKey passes over pointer presses.
    virtual Input waitInput() = 0;
    // Question entry with a text answer: writes `prompt` and "? ", reads an edited line up to
    // Enter, and returns it without leading and trailing blanks.
    virtual std::string askText(std::string_view prompt, AfterEntry after = AfterEntry::NextRow) = 0;
    // Question entry with a 16-bit answer: an empty answer gives 0; an answer that is not a
    // number or does not fit 16 bits is refused with a one-line message and asked again with
    // "? " alone.
    virtual std::int16_t askNumber(std::string_view prompt) = 0;
    // Whole-line entry: no "? ", the line returned exactly as typed.
    virtual std::string readLine() = 0;

    // --- Speaker, time, ending --------------------------------------------------------------
    virtual void beep() = 0;
    // Waits about `duration_ms` while the screen stays as it is.
    virtual void pause(int duration_ms) = 0;
    // Ends the program, leaving the screen unchanged. Throws ProgramEnd.
    [[noreturn]] virtual void endProgram() = 0;

    // --- Files in the current directory -----------------------------------------------------
    // Files are opened by bare name, as DOS names them: found without regard to case, created
    // in capitals. A name with a path separator or a drive fails with BadFileName. A file
    // being written is kept aside and replaces the old file only when it is closed whole; a
    // file whose writing failed is dropped on closing, leaving the old one as it was.
    // Returns a file number.
    virtual int openForWriting(std::string_view name) = 0;
    virtual int openForReading(std::string_view name) = 0;
    // Writes `line` and a carriage return and line feed.
    virtual void writeLine(int file, std::string_view line) = 0;
    // Reads the next number: numbers are separated by commas, blanks or line ends, and an
    // end-of-file character (26) ends the file. Fails with InputPastEnd, TypeMismatch (not a
    // number) or Overflow (does not fit 16 bits once rounded).
    virtual std::int16_t readNumber(int file) = 0;
    virtual void close(int file) = 0;
    // Closes every open file as a restart does: files being written keep what was written.
    virtual void closeAllFiles() = 0;
    // Writes the names matching `pattern` (such as "*.IMG") from the cursor on; fails with
    // FileNotFound when nothing matches.
    virtual void listFiles(std::string_view pattern) = 0;
};

}  // namespace tambri
