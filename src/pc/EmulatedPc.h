#pragma once

#include <filesystem>
#include <memory>

#include "pc/DisplayState.h"
#include "pc/Host.h"
#include "pc/MusicString.h"
#include "platform/Console.h"
#include "platform/GraphicsScreen.h"

namespace tambri {

class DosFiles;
class LineLayout;

// The PC the program was made for, in memory: text and graphics screens, keyboard, speaker
// and the files of one directory. Deterministic: the same keys give the same screens and
// files. Waiting and sound go through the host.
class EmulatedPc final : public Console, public GraphicsScreen {
public:
    EmulatedPc(Host& host, const std::filesystem::path& directory);
    ~EmulatedPc() override;
    EmulatedPc(const EmulatedPc&) = delete;
    EmulatedPc& operator=(const EmulatedPc&) = delete;

    const DisplayState& display() const { return display_; }

    // Console
    void enterTextMode() override;
    void setColours(int foreground, int background) override;
    void clearScreen() override;
    void locate(std::optional<int> row, std::optional<int> column) override;
    void setCursorVisible(bool visible) override;
    void write(std::string_view text) override;
    void writeWithinRow(std::string_view text) override;
    void lineEnd() override;
    void nextPrintZone() override;
    void tabToColumn(int column) override;
    void writeNumber(int value) override;
    int cursorRow() const override;
    int cursorColumn() const override;
    int columns() const override;
    KeyText pollKey() override;
    KeyText waitKey() override;
    Input waitInput() override;
    std::string askText(std::string_view prompt, AfterEntry after = AfterEntry::NextRow) override;
    std::int16_t askNumber(std::string_view prompt) override;
    std::string readLine() override;
    void beep() override;
    void pause(int duration_ms) override;
    [[noreturn]] void endProgram() override;
    int openForWriting(std::string_view name) override;
    int openForReading(std::string_view name) override;
    void writeLine(int file, std::string_view line) override;
    std::int16_t readNumber(int file) override;
    void close(int file) override;
    void closeAllFiles() override;
    void listFiles(std::string_view pattern) override;

    // GraphicsScreen
    void enterGraphicsMode() override;
    void applyColours(int background, int palette) override;
    void setPixel(int x, int y, int colour) override;
    int pixel(int x, int y) const override;
    void line(int x1, int y1, int x2, int y2, int colour) override;
    void box(int x1, int y1, int x2, int y2, int colour) override;
    void filledBox(int x1, int y1, int x2, int y2, int colour) override;
    void floodFill(int x, int y, int colour, int border) override;
    void capture(int x1, int y1, int x2, int y2, std::span<std::int16_t> buffer) override;
    void drawBlock(int x, int y, std::span<const std::int16_t> buffer) override;
    void play(std::string_view music) override;

private:
    // The character at the cursor in the current colours (graphics: colour 3 on 0), the
    // cursor left where it is.
    void putCharacter(std::uint8_t character);
    void scrollUp();
    void writeBlanksTo(int column);
    // The line editor of question entry and whole-line entry, up to Enter; no line end. The
    // cursor is left after the line.
    std::string editLine(AfterEntry after);
    // Shows characters `first` on of a line being typed, blanking those past its end up to
    // `previousLength`; scrolls the screen when the line runs past its last scrolling row.
    void showLine(const std::string& text, std::size_t first, std::size_t previousLength, LineLayout& layout);

    Host& host_;
    DisplayState display_;
    std::unique_ptr<DosFiles> files_;
    MusicState music_;
    int foreground_ = 7;
    int background_ = 0;
};

}  // namespace tambri
