#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace tambri {

// A text colour: foreground 0 to 15 on background 0 to 7.
struct ColourPair {
    std::int16_t foreground = 0;
    std::int16_t background = 0;
    bool operator==(const ColourPair&) const = default;
};

// The 50 fixed colour combinations the setup screens offer, numbered 1 to 50.
class ColourTable {
public:
    static constexpr int kFirstEntry = 1;
    static constexpr int kLastEntry = 50;

    // The pair of entry `number`, or nullopt for a number outside 1 to 50: the table has no
    // such entry, and the chooser asks again rather than fail.
    static std::optional<ColourPair> entry(int number);

private:
    // Two lists, all foregrounds then all backgrounds, as the combinations are documented
    // for the package, so that each list can be checked against that list entry by entry.
    static constexpr std::array<std::int16_t, kLastEntry> kForegrounds = {
        7,  0, 1,  2, 3,  4,  5, 6, 8, 9, 10, 11, 12, 13, 14, 15, 1, 9,  12, 4,  15, 11, 12, 13, 14,
        15, 0, 11, 1, 14, 15, 0, 1, 4, 8, 15, 0,  11, 13, 14, 15, 0, 11, 1,  14, 15, 0,  1,  4,  8};
    static constexpr std::array<std::int16_t, kLastEntry> kBackgrounds = {
        0, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7, 7, 7, 7, 1, 1, 1, 1, 1,
        2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 4, 4, 4, 4, 4, 5, 5, 5, 5, 5, 6, 6, 6, 6, 6};
};

}  // namespace tambri
