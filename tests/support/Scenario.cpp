/*
 * Runs the whole program headlessly with a key script and keeps what it left behind: the final
 * screen rows, the trace events and the session itself for cell attributes and pixels. runScenario
 * finishes the run before it returns. The trace is read as one JSON object per line.
 */
#include "support/Scenario.h"

#include <algorithm>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "hosts/headless/KeyNotation.h"
#include "pc/Cp437.h"
#include "pc/DisplayState.h"

namespace tambri::testing {

std::string ScenarioRun::textAt(int row, int column, int length) const {
    const std::string& line = this->row(row);
    std::size_t position = 0;
    std::string text;
    // Columns count from 1 and count characters, not bytes: column 3 with length 2 keeps
    // characters 3 and 4, each copied whole. A row that ends first gives fewer characters.
    for (int index = 1; position < line.size() && index < column + length; ++index) {
        const std::size_t start = position;
        // decodeUtf8 moves position past one character; a row it cannot decode throws.
        if (!decodeUtf8(line, position)) throw std::runtime_error("screen row is not UTF-8");
        if (index >= column) text.append(line, start, position - start);
    }
    return text;
}

int ScenarioRun::attributeAt(int row, int column) const { return session->display().text.cell(row, column).attribute; }

int ScenarioRun::pixel(int x, int y) const { return session->display().pixels.pixel(x, y); }

std::vector<nlohmann::json> ScenarioRun::events(std::string_view kind) const {
    std::vector<nlohmann::json> chosen;
    std::copy_if(trace.begin(), trace.end(), std::back_inserter(chosen), [kind](const nlohmann::json& event) {
        // An event without an "event" key compares as empty, so it matches no named kind.
        return event.value("event", "") == kind;
    });
    return chosen;
}

ScenarioRun runScenario(std::string_view keyNotation, const std::filesystem::path& directory) {
    std::ostringstream traceText;
    ScenarioRun run;
    run.session = std::make_unique<HeadlessSession>(parseKeyNotation(keyNotation), directory, &traceText);
    run.outcome = run.session->run();
    run.screen = run.session->screenLines();
    std::istringstream lines(traceText.str());
    // Each line is parsed on its own, so a line that is not whole JSON throws here.
    for (std::string line; std::getline(lines, line);) run.trace.push_back(nlohmann::json::parse(line));
    return run;
}

}  // namespace tambri::testing
