#include "support/Scenario.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "hosts/headless/KeyNotation.h"
#include "pc/Cp437.h"
#include "pc/DisplayState.h"

namespace tambri::testing {

TempDirectory::TempDirectory() {
    // Tests run in parallel processes, so the name must not depend on anything they share.
    std::random_device seed;
    std::mt19937_64 random(seed());
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path candidate = base / ("tambri-test-" + std::to_string(random()));
        if (std::filesystem::create_directory(candidate)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary directory under " + base.string());
}

TempDirectory::~TempDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string TempDirectory::read(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + (path_ / name).string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void TempDirectory::write(const std::string& name, std::string_view bytes) const {
    std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + (path_ / name).string());
}

std::vector<std::string> TempDirectory::names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string ScenarioRun::textAt(int row, int column, int length) const {
    const std::string& line = this->row(row);
    std::size_t position = 0;
    std::string text;
    for (int index = 1; position < line.size() && index < column + length; ++index) {
        const std::size_t start = position;
        if (!decodeUtf8(line, position)) throw std::runtime_error("screen row is not UTF-8");
        if (index >= column) text.append(line, start, position - start);
    }
    return text;
}

int ScenarioRun::attributeAt(int row, int column) const { return session->display().text.cell(row, column).attribute; }

int ScenarioRun::pixel(int x, int y) const { return session->display().pixels.pixel(x, y); }

std::vector<nlohmann::json> ScenarioRun::events(std::string_view kind) const {
    std::vector<nlohmann::json> chosen;
    std::copy_if(trace.begin(), trace.end(), std::back_inserter(chosen),
                 [kind](const nlohmann::json& event) { return event.value("event", "") == kind; });
    return chosen;
}

ScenarioRun runScenario(std::string_view keyNotation, const std::filesystem::path& directory) {
    std::ostringstream traceText;
    ScenarioRun run;
    run.session = std::make_unique<HeadlessSession>(parseKeyNotation(keyNotation), directory, &traceText);
    run.outcome = run.session->run();
    run.screen = run.session->screenLines();
    std::istringstream lines(traceText.str());
    for (std::string line; std::getline(lines, line);) run.trace.push_back(nlohmann::json::parse(line));
    return run;
}

}  // namespace tambri::testing
