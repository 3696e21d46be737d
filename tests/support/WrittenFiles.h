#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tambri::testing {

// What is wrong with the bytes of a file the program wrote, or nullopt when they have the
// form of their kind. Each says what it found, for the message of a failing test.

// An ".IMG" file as Save writes it: 155 lines ending in CR LF, the word count 152, a width of
// 2 to 40 and a height of 2 to 30, then 152 words with no blanks; word 0 is twice the width
// and word 1 the height, the words past the block's bytes are 0, and the image reader loads it
// and draws it at the actual-size origin.
std::optional<std::string> imageFileFault(std::string_view bytes);

// "TMB.INI": five lines ending in CR LF: one drive character, the line length 21 to 79 in the
// printed-number form, the tab-stop text, and two colour pairs of the colour table.
std::optional<std::string> editorSettingsFault(std::string_view bytes);

// "ZORUZA.INI": two or ten lines ending in CR LF: one drive character, a colour pair of the
// colour table, then eight meanings each between double quotes.
std::optional<std::string> authoringSettingsFault(std::string_view bytes);

// The check that fits a file the program wrote under `name`: the two settings files by their
// names, every other file as an image.
std::optional<std::string> writtenFileFault(std::string_view name, std::string_view bytes);

}  // namespace tambri::testing
