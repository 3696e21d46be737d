#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/headless/HeadlessSession.h"

namespace tambri::testing {

// One headless run of the whole program, from the title screen on, with the keys of a key
// notation script and the files of `directory`.
struct ScenarioRun {
    RunOutcome outcome;
    std::vector<std::string> screen;    // the final 25 rows, as --screen writes them
    std::vector<nlohmann::json> trace;  // every trace event, in order
    std::unique_ptr<HeadlessSession> session;

    // Row 1 to 25 of the final screen (UTF-8).
    const std::string& row(int row) const { return screen.at(static_cast<std::size_t>(row - 1)); }
    // The text of the final screen from (row, column) on, `length` characters (CP437 ones
    // count as one), for checking a text at its position.
    std::string textAt(int row, int column, int length) const;
    // The attribute of a final screen cell (background * 16 + foreground).
    int attributeAt(int row, int column) const;
    // The final colour of a graphics-mode pixel.
    int pixel(int x, int y) const;
    // The events of one kind ("wait", "tone", "file", ...), in order.
    std::vector<nlohmann::json> events(std::string_view kind) const;
};

ScenarioRun runScenario(std::string_view keyNotation, const std::filesystem::path& directory);

}  // namespace tambri::testing
