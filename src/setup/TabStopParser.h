#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/Console.h"

namespace tambri {

// Turns the editor's tab-stop answer into columns, shows them and asks the user to confirm
// them. Only the confirmation leaves here: the settings file gets the text as answered.
class TabStopParser {
public:
    static constexpr std::size_t kMaxColumns = 10;

    explicit TabStopParser(Console& console) : console_(console) {}

    // The columns of a semicolon-separated list, in the order found: each field's number,
    // rounded, kept when 1 < column < lineLength, at most kMaxColumns of them. Empty and
    // non-numeric fields, and numbers too large for 16 bits, are dropped without a message.
    static std::vector<int> parse(std::string_view tabStopText, int lineLength);

    // Shows the columns of `tabStopText` in print zones and waits for one key: false when the
    // user rejects them with N or n, true for any other key.
    bool confirm(std::string_view tabStopText, int lineLength);

private:
    Console& console_;
};

}  // namespace tambri
