#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "pc/DisplayState.h"
#include "support/Scenario.h"

namespace tambri::testing {

// Checks shared by the setup screens' tests, on the screen a scenario ended with.

// A row of the final screen without its trailing blanks.
inline std::string shownRow(const ScenarioRun& run, int row) {
    std::string text = run.row(row);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

struct ShownRow {
    int row = 0;
    std::string text;  // without trailing blanks
};

inline void expectRows(const ScenarioRun& run, const std::vector<ShownRow>& rows) {
    for (const ShownRow& expected : rows)
        EXPECT_EQ(shownRow(run, expected.row), expected.text) << "row " << expected.row;
}

// Row and column of the cursor on the final screen.
inline std::pair<int, int> finalCursor(const ScenarioRun& run) {
    return {run.session->display().cursorRow, run.session->display().cursorColumn};
}

// Every name in `directory`, files and folders alike, sorted: what a failed run may have
// left behind.
inline std::vector<std::string> entriesOf(const std::filesystem::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace tambri::testing
