#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace tambri {

// The words a Save captures the actual-size view into and a Get reads a file into, in the
// graphics screen's block form. 153 words hold the largest block (152 words) with one to spare,
// which a file may fill but no capture does.
struct TransferBuffer {
    static constexpr int kWords = 153;

    std::array<std::int16_t, kWords> words{};

    // Every word back to 0, as after each Save and Get, so that a smaller block leaves no
    // trace of a larger one in the words past its end.
    void clear() { words.fill(0); }

    std::span<std::int16_t> span() { return words; }
    std::span<const std::int16_t> span() const { return words; }
};

}  // namespace tambri
