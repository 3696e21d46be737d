/*
 * Implements the console and graphics screen of the emulated PC over a DisplayState held in
 * memory, which the host is given at construction and loses at destruction. Text goes out one
 * character at a time through putCharacter, and lineEnd moves the cursor and scrolls rows 1 to 24.
 * Line entry runs LineEditor against LineLayout, with showLine repainting only what changed. Files
 * are delegated to DosFiles, with the host told of each open under its DOS name, and drawing is
 * delegated to the pixel layer. Cursor position lives in display_, while the text colours in
 * foreground_ and background_ apply only outside graphics mode.
 */
#include "pc/EmulatedPc.h"

#include <algorithm>
#include <vector>

#include "pc/DosFileName.h"
#include "pc/DosFiles.h"
#include "pc/LineEditor.h"
#include "pc/LineLayout.h"
#include "platform/Failure.h"
#include "platform/NumericValue.h"
#include "platform/PrintedNumber.h"
#include "platform/ProgramFlow.h"

namespace tambri {

namespace {

constexpr int kScrollingRows = 24;  // row 25 holds the (hidden) function-key labels
// Print zones start at columns 1, 15, 29 and so on.
constexpr int kPrintZoneWidth = 14;
constexpr int kListingEntryWidth = 13;  // a 12-character name and a blank
constexpr int kGraphicsForeground = 3;
constexpr int kGraphicsBackground = 0;
// Text on the graphics screen always uses colour 3 on 0, whatever setColours chose.
const std::uint8_t kGraphicsAttribute = textAttribute(kGraphicsForeground, kGraphicsBackground);

std::string_view withoutOuterBlanks(std::string_view text) {
    // Only blanks count, not tabs. An all-blank answer gives an empty view, and "  12 " gives
    // "12".
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

EmulatedPc::EmulatedPc(Host& host, const std::filesystem::path& directory)
    : host_(host), files_(std::make_unique<DosFiles>(directory)) {
    // The host is given the display only after every member, files_ included, has been built.
    host_.attach(display_);
}

EmulatedPc::~EmulatedPc() { host_.detach(); }

// --- Screen ---------------------------------------------------------------------------------

void EmulatedPc::enterTextMode() {
    // Entering text mode drops any earlier colour choice back to 7 on 0 and hides the cursor at
    // the top left.
    foreground_ = 7;
    background_ = 0;
    display_.mode = ScreenMode::Text80;
    display_.text.reset(TextLayer::kMaxColumns, textAttribute(foreground_, background_));
    display_.pixels.clear();
    display_.cursorRow = 1;
    display_.cursorColumn = 1;
    display_.cursorVisible = false;
}

void EmulatedPc::enterGraphicsMode() {
    // The PC's mode set chooses these when it switches from text; setting the mode it is
    // already in only clears the screen.
    if (display_.mode != ScreenMode::Graphics) {
        display_.background = 0;
        display_.palette = 1;
    }
    display_.mode = ScreenMode::Graphics;
    // The graphics screen's text layer is built with half as many columns as text mode, in the
    // fixed graphics colours.
    display_.text.reset(TextLayer::kMaxColumns / 2, kGraphicsAttribute);
    display_.pixels.clear();
    display_.cursorRow = 1;
    display_.cursorColumn = 1;
    display_.cursorVisible = false;
}

void EmulatedPc::setColours(int foreground, int background) {
    // The masks keep a foreground of 0 to 15 and a background of 0 to 7, so setColours(18, 9)
    // gives 2 on 1. Only characters written later take the new colours.
    foreground_ = foreground & 0x0F;
    background_ = background & 0x07;
}

void EmulatedPc::clearScreen() {
    // In graphics mode, clearing also wipes the pixels, and it ignores the text colours. In either
    // mode, the cursor goes home.
    if (display_.mode == ScreenMode::Graphics) {
        display_.pixels.clear();
        display_.text.clear(kGraphicsAttribute);
    } else {
        display_.text.clear(textAttribute(foreground_, background_));
    }
    display_.cursorRow = 1;
    display_.cursorColumn = 1;
}

void EmulatedPc::locate(std::optional<int> row, std::optional<int> column) {
    // A row or column out of range is moved to the nearest edge, and an absent one leaves that
    // coordinate unchanged.
    if (row) display_.cursorRow = std::clamp(*row, 1, TextLayer::kRows);
    if (column) display_.cursorColumn = std::clamp(*column, 1, columns());
}

void EmulatedPc::setCursorVisible(bool visible) { display_.cursorVisible = visible; }

void EmulatedPc::putCharacter(std::uint8_t character) {
    const int row = display_.cursorRow;
    const int column = display_.cursorColumn;
    if (display_.mode == ScreenMode::Graphics) {
        // A character is stored in the text layer and also drawn into the pixels, so pixel reads
        // see the text.
        display_.text.setCell(row, column, TextCell{character, kGraphicsAttribute});
        display_.pixels.drawGlyph(row, column, character, kGraphicsForeground, kGraphicsBackground);
    } else {
        display_.text.setCell(row, column, TextCell{character, textAttribute(foreground_, background_)});
    }
}

void EmulatedPc::write(std::string_view text) {
    for (const char character : text) {
        putCharacter(static_cast<std::uint8_t>(character));
        // A character in the last column is placed first and then ends the line, so the cursor
        // never stands past the last column.
        if (display_.cursorColumn >= columns()) {
            lineEnd();
        } else {
            ++display_.cursorColumn;
        }
    }
}

void EmulatedPc::writeWithinRow(std::string_view text) {
    for (const char character : text) {
        putCharacter(static_cast<std::uint8_t>(character));
        // Characters past the row's end are dropped, and the cursor stays on the last column.
        if (display_.cursorColumn >= columns()) return;
        ++display_.cursorColumn;
    }
}

void EmulatedPc::lineEnd() {
    display_.cursorColumn = 1;
    if (display_.cursorRow < kScrollingRows) {
        ++display_.cursorRow;
    } else if (display_.cursorRow == kScrollingRows) {
        scrollUp();
    }
    // On row 25, reachable only by locate, the cursor stays: that row never scrolls.
}

void EmulatedPc::scrollUp() {
    if (display_.mode == ScreenMode::Graphics) {
        // Only rows 1 to 24 move, and the freed row takes the current blank attribute.
        display_.text.scrollUp(1, kScrollingRows, kGraphicsAttribute);
        display_.pixels.scrollTextRows(1, kScrollingRows);
    } else {
        display_.text.scrollUp(1, kScrollingRows, textAttribute(foreground_, background_));
    }
}

void EmulatedPc::writeBlanksTo(int column) {
    while (display_.cursorColumn < column) write(" ");
}

void EmulatedPc::nextPrintZone() {
    // On an 80-column row, column 5 gives 14 and so blanks to column 15, and column 57 blanks to
    // 71. Column 71 gives 84, which is past the row, so the line ends instead.
    const int next = ((display_.cursorColumn - 1) / kPrintZoneWidth + 1) * kPrintZoneWidth;
    if (next >= columns()) {
        lineEnd();
    } else {
        writeBlanksTo(next + 1);
    }
}

void EmulatedPc::tabToColumn(int column) {
    const int target = std::clamp(column, 1, columns());
    // A target left of the cursor first starts a new line. A target equal to the cursor writes
    // nothing.
    if (target < display_.cursorColumn) lineEnd();
    writeBlanksTo(target);
}

void EmulatedPc::writeNumber(int value) { write(printedNumber(value)); }

int EmulatedPc::cursorRow() const { return display_.cursorRow; }

int EmulatedPc::cursorColumn() const { return display_.cursorColumn; }

int EmulatedPc::columns() const { return display_.text.columns(); }

// --- Keyboard -------------------------------------------------------------------------------

KeyText EmulatedPc::pollKey() { return host_.pollKey(); }

KeyText EmulatedPc::waitKey() { return host_.waitKey(); }

Input EmulatedPc::waitInput() { return host_.waitInput(); }

std::string EmulatedPc::editLine(AfterEntry after) {
    // The cursor shows while a line is read, whatever the program had chosen, and that
    // choice comes back afterwards (also when the session ends in the middle).
    class CursorShown {
    public:
        explicit CursorShown(DisplayState& display) : display_(display), before_(display.cursorVisible) {
            display_.cursorVisible = true;
        }
        ~CursorShown() {
            display_.cursorVisible = before_;
            // Insert mode may have set the half block, so the underline comes back with the
            // visibility.
            display_.cursorShape = CursorShape::Underline;
        }
        CursorShown(const CursorShown&) = delete;
        CursorShown& operator=(const CursorShown&) = delete;

    private:
        DisplayState& display_;
        const bool before_;
    };
    const CursorShown cursorShown(display_);

    // A line that stays on its row when it ends (the name prompt on the graphics screen) never
    // scrolls the screen; nor does one typed on row 25, which never scrolls.
    const bool confined = after == AfterEntry::StayOnRow || display_.cursorRow > kScrollingRows;
    LineLayout layout({display_.cursorRow, display_.cursorColumn}, columns(), confined);
    LineEditor editor;
    for (;;) {
        // The editor is told whether the cursor is on the line's last cell, since some keys act
        // differently there.
        const bool cursorOnLast = layout.cursorOnLast(editor.position(), editor.text().size());
        const LineEditor::Change change = editor.press(host_.waitKey(), cursorOnLast);
        // Repainting starts at the first changed index, so cells before it are left untouched.
        if (change.firstChanged != LineEditor::kNothing) {
            showLine(editor.text(), change.firstChanged, change.previousLength, layout);
        }
        const std::size_t length = editor.text().size();
        // Enter takes the whole line wherever the cursor stands, and leaves it after the line.
        const LineLayout::Cell cursor = layout.cursorCell(change.finished ? length : editor.position(), length);
        // The row is clamped because the layout may place the cursor below the screen's rows.
        display_.cursorRow = std::clamp(cursor.row, 1, TextLayer::kRows);
        display_.cursorColumn = cursor.column;
        display_.cursorShape = editor.inserting() ? CursorShape::HalfBlock : CursorShape::Underline;
        if (change.finished) return editor.text();
    }
}

void EmulatedPc::showLine(const std::string& text, std::size_t first, std::size_t previousLength, LineLayout& layout) {
    // Running to the longer of the two lengths blanks what a shortened line left behind. After
    // "ABC" becomes "AB", index 2 is written as a blank.
    const std::size_t end = std::max(text.size(), previousLength);
    for (std::size_t index = first; index < end; ++index) {
        // Each scroll is reported to the layout so its rows shift up with the screen, until the
        // cell fits on row 24.
        while (!layout.confined() && layout.cellOf(index).row > kScrollingRows) {
            scrollUp();
            layout.scrolledUp();
        }
        if (!layout.shows(index, kScrollingRows)) continue;
        const LineLayout::Cell cell = layout.cellOf(index);
        display_.cursorRow = cell.row;
        display_.cursorColumn = cell.column;
        // putCharacter leaves the cursor on the last cell written, and editLine sets it back
        // afterwards.
        putCharacter(static_cast<std::uint8_t>(index < text.size() ? text[index] : ' '));
    }
}

std::string EmulatedPc::askText(std::string_view prompt, AfterEntry after) {
    write(prompt);
    write("? ");
    const std::string answer = editLine(after);
    // With StayOnRow, the cursor stays after the answer on the same row. The answer is returned
    // without its outer blanks.
    if (after == AfterEntry::NextRow) lineEnd();
    return std::string(withoutOuterBlanks(answer));
}

std::int16_t EmulatedPc::askNumber(std::string_view prompt) {
    for (;;) {
        write(prompt);
        write("? ");
        const std::string answer = editLine(AfterEntry::NextRow);
        lineEnd();
        const std::string_view trimmed = withoutOuterBlanks(answer);
        // An empty answer counts as 0. Otherwise the whole trimmed text must be numeric and give a
        // value, or "?Redo from start" is shown and the question is asked again.
        if (trimmed.empty()) return 0;
        if (numericLength(trimmed) == trimmed.size()) {
            if (const std::optional<std::int16_t> value = wholeNumericValue(trimmed)) return *value;
        }
        write("?Redo from start");
        lineEnd();
    }
}

std::string EmulatedPc::readLine() {
    // The line comes back untrimmed, unlike askText.
    std::string line = editLine(AfterEntry::NextRow);
    lineEnd();
    return line;
}

// --- Speaker, time, ending ------------------------------------------------------------------

void EmulatedPc::beep() { host_.beep(); }

void EmulatedPc::pause(int duration_ms) { host_.pause(duration_ms); }

// Leaves by throwing ProgramEnd, so no caller continues past it.
void EmulatedPc::endProgram() { throw ProgramEnd{}; }

void EmulatedPc::play(std::string_view music) {
    const std::vector<Tone> tones = parseMusic(music, music_);
    host_.play(music, tones, music_.foreground);
}

// --- Files ----------------------------------------------------------------------------------

int EmulatedPc::openForWriting(std::string_view name) {
    const int file = files_->openForWriting(name);
    // The host is told the DOS name, not the typed one, so typing "house.image" is reported as
    // HOUSE.IMA.
    host_.fileOpened(FileAccess::Write, files_->nameOf(file));
    return file;
}

int EmulatedPc::openForReading(std::string_view name) {
    const int file = files_->openForReading(name);
    host_.fileOpened(FileAccess::Read, files_->nameOf(file));
    return file;
}

void EmulatedPc::writeLine(int file, std::string_view line) { files_->writeLine(file, line); }

std::int16_t EmulatedPc::readNumber(int file) { return files_->readNumber(file); }

void EmulatedPc::close(int file) { files_->close(file); }

void EmulatedPc::closeAllFiles() { files_->closeAll(); }

void EmulatedPc::listFiles(std::string_view pattern) {
    const std::vector<std::string> names = files_->list(pattern);
    if (names.empty()) {
        // No match is a FileNotFound failure, not an empty listing.
        throw Failure(FailureCode::FileNotFound, "cannot list " + std::string(pattern) + ": file not found");
    }
    // Each entry takes 13 columns, so 80 columns give 6 entries per row, and a row too narrow
    // still holds one. After every sixth entry, and after the last, the line ends, and other
    // entries are followed by a blank.
    const std::size_t perRow = static_cast<std::size_t>(std::max(1, columns() / kListingEntryWidth));
    for (std::size_t index = 0; index < names.size(); ++index) {
        write(listingForm(names[index]));
        const bool rowFull = (index + 1) % perRow == 0;
        const bool last = index + 1 == names.size();
        if (rowFull || last) {
            lineEnd();
        } else {
            write(" ");
        }
    }
}

// --- Graphics -------------------------------------------------------------------------------

void EmulatedPc::applyColours(int background, int palette) {
    // The background is kept to 0 to 15 and the palette to 0 or 1, and the host is told the masked
    // values.
    display_.background = background & 0x0F;
    display_.palette = palette & 0x01;
    host_.coloursApplied(display_.background, display_.palette);
}

// The drawing calls go straight to the pixel layer and leave the text cursor where it is.
void EmulatedPc::setPixel(int x, int y, int colour) { display_.pixels.setPixel(x, y, colour); }

int EmulatedPc::pixel(int x, int y) const { return display_.pixels.pixel(x, y); }

void EmulatedPc::line(int x1, int y1, int x2, int y2, int colour) { display_.pixels.line(x1, y1, x2, y2, colour); }

void EmulatedPc::box(int x1, int y1, int x2, int y2, int colour) { display_.pixels.box(x1, y1, x2, y2, colour); }

void EmulatedPc::filledBox(int x1, int y1, int x2, int y2, int colour) {
    display_.pixels.filledBox(x1, y1, x2, y2, colour);
}

void EmulatedPc::floodFill(int x, int y, int colour, int border) { display_.pixels.floodFill(x, y, colour, border); }

void EmulatedPc::capture(int x1, int y1, int x2, int y2, std::span<std::int16_t> buffer) {
    display_.pixels.capture(x1, y1, x2, y2, buffer);
}

void EmulatedPc::drawBlock(int x, int y, std::span<const std::int16_t> buffer) {
    display_.pixels.drawBlock(x, y, buffer);
}

}  // namespace tambri
