#pragma once

#include <optional>

#include "app/ColourTable.h"
#include "platform/Console.h"

namespace tambri {

// Shows the colour table as a grid of samples and turns a typed number into a colour pair.
class ColourChooser {
public:
    explicit ColourChooser(Console& console) : console_(console) {}

    // From the cursor: an empty line, the heading, an empty line and ten rows of five samples,
    // each in its own colours. Leaves the colours of the last entry set; callers set their own.
    void showGrid();

    // Reads a number by question entry after the caller's prompt. 0 (an empty answer too) and
    // numbers with no entry give nullopt: the caller asks its question again in its own way.
    std::optional<ColourPair> chooseByNumber();

private:
    static constexpr int kSamplesPerRow = 5;
    static constexpr int kSampleWidth = 15;  // columns from one sample's start to the next

    Console& console_;
};

}  // namespace tambri
