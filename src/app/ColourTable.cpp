/*
 * Finds an entry's pair by turning its number into an index of both arrays, so entry 1 reads index
 * 0.
 */
#include "app/ColourTable.h"

namespace tambri {

std::optional<ColourPair> ColourTable::entry(int number) {
    if (number < kFirstEntry || number > kLastEntry) return std::nullopt;
    const auto index = static_cast<std::size_t>(number - kFirstEntry);
    return ColourPair{kForegrounds[index], kBackgrounds[index]};
}

}  // namespace tambri
