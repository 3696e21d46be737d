#include "app/ColourChooser.h"

namespace tambri {

void ColourChooser::showGrid() {
    console_.lineEnd();
    console_.write("Color choices ");
    console_.lineEnd();
    console_.lineEnd();
    for (int number = ColourTable::kFirstEntry; number <= ColourTable::kLastEntry; ++number) {
        const ColourPair pair = *ColourTable::entry(number);
        const int position = (number - ColourTable::kFirstEntry) % kSamplesPerRow;
        // The colours change before the move, so the blanks that reach a sample's column
        // already show in that sample's colours.
        console_.setColours(pair.foreground, pair.background);
        console_.tabToColumn(kSampleWidth * position);
        console_.write("Color ");
        console_.writeNumber(number);
        if (position == kSamplesPerRow - 1) console_.lineEnd();
    }
}

std::optional<ColourPair> ColourChooser::chooseByNumber() { return ColourTable::entry(console_.askNumber("")); }

}  // namespace tambri
