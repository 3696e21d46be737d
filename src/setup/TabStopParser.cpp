#include "setup/TabStopParser.h"

#include <string>

#include "platform/NumericValue.h"

namespace tambri {

std::vector<int> TabStopParser::parse(std::string_view tabStopText, int lineLength) {
    std::vector<int> columns;
    const auto take = [&](std::string_view field) {
        const auto column = wholeNumericValue(field);
        if (column && *column > 1 && *column < lineLength && columns.size() < kMaxColumns) columns.push_back(*column);
    };
    // Each field is read from the front of the whole remaining text: blanking the fields
    // already read (separator included) leaves the next one first, since the number skips
    // blanks and stops at the next separator. So "1 2;3" reads 12, as blanks inside a
    // number do everywhere else.
    std::string work(tabStopText);
    for (std::size_t separator = work.find(';'); separator != std::string::npos; separator = work.find(';')) {
        take(work);
        work.replace(0, separator + 1, separator + 1, ' ');
    }
    take(work);
    return columns;
}

bool TabStopParser::confirm(std::string_view tabStopText, int lineLength) {
    console_.write("Tabs stops are set at ");
    console_.lineEnd();
    for (const int column : parse(tabStopText, lineLength)) {
        console_.writeNumber(column);
        console_.nextPrintZone();
    }
    // Ends the row of columns, or leaves an empty row when there were none or the last
    // zone move already went on to the next row.
    console_.lineEnd();
    console_.write("Is that correct (Y/N) :");
    console_.setCursorVisible(true);
    const KeyText key = console_.waitKey();
    console_.write(key);
    return key != "N" && key != "n";
}

}  // namespace tambri
