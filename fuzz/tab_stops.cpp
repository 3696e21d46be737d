// Feeds arbitrary tab-stop answers to the tab-stop parser, with a line length from 21 to 79
// taken from the first byte. The parser blanks each field it has read and reads the next one
// from the front of the whole remaining text; that must come to the same as reading each
// semicolon-separated field on its own, keeping a column when it lies strictly between 1 and
// the line length, at most ten of them.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/NumericValue.h"
#include "setup/TabStopParser.h"

namespace {

using namespace tambri;

std::vector<int> fieldByField(std::string_view text, int lineLength) {
    std::vector<int> columns;
    for (;;) {
        const std::size_t separator = text.find(';');
        const auto column = wholeNumericValue(text.substr(0, separator));
        if (column && *column > 1 && *column < lineLength && columns.size() < TabStopParser::kMaxColumns) {
            columns.push_back(*column);
        }
        if (separator == std::string_view::npos) return columns;
        text.remove_prefix(separator + 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const int lineLength = 21 + data[0] % 59;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::vector<int> columns = TabStopParser::parse(text, lineLength);
    if (columns != fieldByField(text, lineLength)) __builtin_trap();
    return 0;
}
