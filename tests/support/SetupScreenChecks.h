#pragma once

#include <gtest/gtest.h>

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

}  // namespace tambri::testing
