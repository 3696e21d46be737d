#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tambri {

// One character cell of the text screen: a code page 437 character and its attribute,
// background times 16 plus foreground.
struct TextCell {
    std::uint8_t character = ' ';
    std::uint8_t attribute = 0x07;
};

inline std::uint8_t textAttribute(int foreground, int background) {
    return static_cast<std::uint8_t>(((background & 0x07) << 4) | (foreground & 0x0F));
}

// The 25 rows of the text screen, 80 or 40 columns wide. Rows and columns count from 1;
// cells outside the screen are neither read nor written.
class TextLayer {
public:
    static constexpr int kRows = 25;
    static constexpr int kMaxColumns = 80;

    // Blanks every cell with `attribute` and sets the width.
    void reset(int columns, std::uint8_t attribute);
    // Blanks every cell with `attribute`, keeping the width.
    void clear(std::uint8_t attribute);
    int columns() const { return columns_; }

    TextCell cell(int row, int column) const;
    void setCell(int row, int column, TextCell cell);
    // Moves rows firstRow+1..lastRow up one and blanks lastRow with `attribute`.
    void scrollUp(int firstRow, int lastRow, std::uint8_t attribute);

    // The characters of a row, exactly `columns()` of them.
    std::string rowCharacters(int row) const;

private:
    static bool inside(int row, int column, int columns);

    std::array<TextCell, kRows * kMaxColumns> cells_{};
    int columns_ = 80;
};

}  // namespace tambri
