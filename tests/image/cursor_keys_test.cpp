/*
 * Checks, case by case, the cell that cursorAfterKey gives for a scan code, a starting cell and an
 * image size. It also checks that no move comes back where the key would leave the image or is no
 * cursor key. Each result and each expected position go through describe, so an empty optional and
 * a position compare as text and a failure prints both readably.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "image/CursorKeys.h"
#include "platform/KeyText.h"

namespace tambri {
namespace {

// Turns an optional cell into text for EXPECT_EQ and SCOPED_TRACE: an empty optional becomes "no
// move", a position becomes, for example, "(5, 6)". Comparing these strings tells an empty result
// from a present one in the failure message.
std::string describe(const std::optional<CellPosition>& position) {
    if (!position) return "no move";
    return "(" + std::to_string(position->x) + ", " + std::to_string(position->y) + ")";
}

// Every cursor key at the corners and edges of an image, and the keys that move nothing.
TEST(CursorKeys, EachKeyAtTheEdgesAndCornersMovesOrDoesNothingAsItsTestSays) {
    // One key press: the scan code pressed on cell from of a width by height image, and the cell
    // to expect, or none when nothing should move.
    struct Case {
        const char* key;
        int scanCode;
        int width;
        int height;
        CellPosition from;
        std::optional<CellPosition> to;
    };
    // A named nullopt keeps the table's columns short. Every row holding none expects
    // cursorAfterKey to return an empty optional.
    const std::nullopt_t none = std::nullopt;
    const Case cases[] = {
        {"Up", ScanCode::Up, 10, 8, {5, 0}, none},
        {"Up", ScanCode::Up, 10, 8, {0, 0}, none},
        {"Up", ScanCode::Up, 10, 8, {9, 0}, none},
        {"Up", ScanCode::Up, 10, 8, {5, 7}, CellPosition{5, 6}},
        {"Up", ScanCode::Up, 10, 8, {0, 1}, CellPosition{0, 0}},
        {"Down", ScanCode::Down, 10, 8, {5, 7}, none},
        {"Down", ScanCode::Down, 10, 8, {9, 7}, none},
        {"Down", ScanCode::Down, 10, 8, {0, 7}, none},
        {"Down", ScanCode::Down, 10, 8, {0, 0}, CellPosition{0, 1}},
        {"Down", ScanCode::Down, 10, 8, {9, 6}, CellPosition{9, 7}},
        {"Left", ScanCode::Left, 10, 8, {0, 4}, none},
        {"Left", ScanCode::Left, 10, 8, {0, 0}, none},
        {"Left", ScanCode::Left, 10, 8, {0, 7}, none},
        {"Left", ScanCode::Left, 10, 8, {9, 4}, CellPosition{8, 4}},
        {"Left", ScanCode::Left, 10, 8, {1, 0}, CellPosition{0, 0}},
        {"Right", ScanCode::Right, 10, 8, {9, 4}, none},
        {"Right", ScanCode::Right, 10, 8, {9, 0}, none},
        {"Right", ScanCode::Right, 10, 8, {9, 7}, none},
        {"Right", ScanCode::Right, 10, 8, {0, 4}, CellPosition{1, 4}},
        {"Right", ScanCode::Right, 10, 8, {8, 7}, CellPosition{9, 7}},
        // Home, End, PgUp and PgDn have no test: they move even onto the cell they stand on.
        {"Home", ScanCode::Home, 10, 8, {0, 0}, CellPosition{0, 0}},
        {"Home", ScanCode::Home, 10, 8, {9, 7}, CellPosition{0, 0}},
        {"End", ScanCode::End, 10, 8, {9, 3}, CellPosition{9, 3}},
        {"End", ScanCode::End, 10, 8, {0, 7}, CellPosition{9, 7}},
        {"End", ScanCode::End, 10, 8, {0, 0}, CellPosition{9, 0}},
        {"PgUp", ScanCode::PgUp, 10, 8, {5, 0}, CellPosition{5, 0}},
        {"PgUp", ScanCode::PgUp, 10, 8, {9, 7}, CellPosition{9, 0}},
        {"PgDn", ScanCode::PgDn, 10, 8, {5, 7}, CellPosition{5, 7}},
        {"PgDn", ScanCode::PgDn, 10, 8, {0, 0}, CellPosition{0, 7}},
        // The smallest and the largest image.
        {"Right", ScanCode::Right, 2, 2, {0, 1}, CellPosition{1, 1}},
        {"Down", ScanCode::Down, 2, 2, {1, 0}, CellPosition{1, 1}},
        {"Right", ScanCode::Right, 2, 2, {1, 1}, none},
        {"Down", ScanCode::Down, 2, 2, {1, 1}, none},
        {"End", ScanCode::End, 40, 30, {0, 29}, CellPosition{39, 29}},
        {"PgDn", ScanCode::PgDn, 40, 30, {39, 0}, CellPosition{39, 29}},
        {"Down", ScanCode::Down, 40, 30, {39, 29}, none},
        {"Right", ScanCode::Right, 40, 30, {39, 29}, none},
        // Keys that are no cursor keys, F1 and F2 among them, move nothing.
        {"F1", ScanCode::F1, 10, 8, {5, 4}, none},
        {"F2", ScanCode::F2, 10, 8, {5, 4}, none},
        {"F10", ScanCode::F10, 10, 8, {5, 4}, none},
        {"Ins", ScanCode::Ins, 10, 8, {5, 4}, none},
        {"Del", ScanCode::Del, 10, 8, {5, 4}, none},
        {"scan code 0", 0, 10, 8, {5, 4}, none},
        {"scan code 255", 255, 10, 8, {5, 4}, none},
    };
    for (const Case& c : cases) {
        // The trace names key, cell and size, such as "Up at (5, 0) of 10x8". All rows share one
        // test, so without it a failure would show only the two describe strings.
        SCOPED_TRACE(std::string(c.key) + " at " + describe(c.from) + " of " + std::to_string(c.width) + "x" +
                     std::to_string(c.height));
        const std::optional<CellPosition> moved = cursorAfterKey(c.scanCode, c.from, c.width, c.height);
        EXPECT_EQ(describe(moved), describe(c.to));
    }
}

}  // namespace
}  // namespace tambri
