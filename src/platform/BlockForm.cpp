/*
 * Reads and writes single bytes of the block's byte stream, skipping the two size words. For
 * example, byte 5 lies in the high half of word 4.
 */
#include "platform/BlockForm.h"

namespace tambri::BlockForm {

std::uint8_t streamByte(std::span<const std::int16_t> buffer, std::int64_t index) {
    const auto word = static_cast<std::uint16_t>(buffer[static_cast<std::size_t>(2 + index / 2)]);
    return static_cast<std::uint8_t>(index % 2 == 0 ? word & 0xFF : word >> 8);
}

void setStreamByte(std::span<std::int16_t> buffer, std::int64_t index, std::uint8_t byte) {
    auto& slot = buffer[static_cast<std::size_t>(2 + index / 2)];
    const auto word = static_cast<std::uint16_t>(slot);
    // Only the addressed half changes; the neighbouring byte in the other half is kept.
    const auto updated = index % 2 == 0 ? static_cast<std::uint16_t>((word & 0xFF00) | byte)
                                        : static_cast<std::uint16_t>((word & 0x00FF) | (byte << 8));
    slot = static_cast<std::int16_t>(updated);
}

}  // namespace tambri::BlockForm
