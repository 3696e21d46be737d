/*
 * Reads arguments against declared option rows and builds help text from the same rows.
 * parseCommandLine walks the arguments once, resolving each name through findOption and storing
 * values under the row's long name. After that pass it checks exclusions, then checks that no
 * option belongs to a host other than the one chosen. synopsisOf, optionLines and usageText build
 * the help from those rows. runCommandLine turns parse errors into status 2 and answers --help and
 * --version before any host runs.
 */
#include "commandline/CommandLine.h"

#include <algorithm>
#include <ostream>

#include "commandline/WholeNumber.h"

namespace tambri {

namespace {

// A null row means the name matched nothing.
struct Found {
    const OptionRow* row = nullptr;
    std::size_t host = 0;  // the host whose row it is; hosts.size() for a common one
};

// Common rows are searched first and also match their short name; host rows match only the long
// name, and the first host that lists the name wins.
Found findOption(std::span<const HostRows> hosts, std::span<const OptionRow> common, std::string_view name) {
    for (const OptionRow& row : common) {
        if (row.name == name || (!row.shortName.empty() && row.shortName == name)) return {&row, hosts.size()};
    }
    for (std::size_t host = 0; host < hosts.size(); ++host) {
        for (const OptionRow& row : hosts[host].rows) {
            if (row.name == name) return {&row, host};
        }
    }
    return {};
}

// The option as the synopsis and the option lines show it: "--scale N", or just "--mute" when
// there is no valueName.
std::string optionWithValue(const OptionRow& row) {
    std::string text(row.name);
    if (!row.valueName.empty()) text += " " + std::string(row.valueName);
    return text;
}

// What an option that takes a value says when it has none.
std::string needsValue(const OptionRow& row) {
    if (row.kind == OptionKind::Number) return std::string(row.name) + " needs a number";
    // A Text row whose valueName is "DIR" asks for a folder; any other asks for a file.
    return std::string(row.name) + (row.valueName == "DIR" ? " needs a folder name" : " needs a file name");
}

std::string checkedValue(const OptionRow& row, std::string_view value) {
    const std::string name(row.name);
    if (row.kind == OptionKind::Number) {
        const std::optional<int> number = wholeNumber(value);
        if (!number || *number < row.least || *number > row.most) {
            throw CommandLineError(name + " needs a whole number from " + std::to_string(row.least) + " to " +
                                   std::to_string(row.most) + ", not \"" + std::string(value) + "\"");
        }
    } else if (value.empty()) {
        throw CommandLineError(needsValue(row));
    }
    return std::string(value);
}

}  // namespace

// A stored value that is not a whole number, such as a Text option's, also gives the fallback.
int CommandLineValues::number(std::string_view name, int fallback) const {
    const auto value = given.find(name);
    if (value == given.end()) return fallback;
    return wholeNumber(value->second).value_or(fallback);
}

std::optional<std::string> CommandLineValues::text(std::string_view name) const {
    const auto value = given.find(name);
    if (value == given.end()) return std::nullopt;
    return value->second;
}

CommandLineValues parseCommandLine(std::span<const HostRows> hosts, std::span<const OptionRow> common,
                                   std::span<const std::string_view> arguments) {
    CommandLineValues values;
    // Set only when an argument names a host; the last selector given wins.
    std::optional<std::size_t> selected;
    // The first option of each host given, for the message when hosts are mixed.
    std::vector<std::optional<std::string_view>> firstOf(hosts.size());

    for (std::size_t index = 0; index < arguments.size(); ++index) {
        std::string_view option = arguments[index];
        std::optional<std::string_view> attached;
        // Only "--name=value" splits at '='. A short option such as "-h=x" is looked up whole and
        // fails as unknown.
        if (const std::size_t equals = option.find('='); option.starts_with("--") && equals != std::string_view::npos) {
            attached = option.substr(equals + 1);
            option = option.substr(0, equals);
        }
        const auto selector = std::find_if(
            hosts.begin(), hosts.end(), [option](const HostRows& host) { return host.selector == option; });
        // The emptiness test keeps an empty argument from matching the default host, whose
        // selector is also empty.
        if (!option.empty() && selector != hosts.end()) {
            if (attached) throw CommandLineError(std::string(option) + " takes no value");
            selected = static_cast<std::size_t>(selector - hosts.begin());
            continue;
        }
        const Found found = findOption(hosts, common, option);
        if (found.row == nullptr) {
            // A lone "-" is reported as a stray argument, not an unknown option.
            if (option.starts_with("-") && option != "-") {
                throw CommandLineError("unknown option " + std::string(option));
            }
            throw CommandLineError("unexpected argument \"" + std::string(option) + "\"");
        }
        const OptionRow& row = *found.row;
        std::string value;
        // Returning here skips the remaining arguments and every later check, so "--help --bogus"
        // still succeeds.
        if (row.kind == OptionKind::Final) {
            if (attached) throw CommandLineError(std::string(option) + " takes no value");
            values.given[row.name] = "";
            return values;
        }
        if (row.kind == OptionKind::Flag) {
            if (attached) throw CommandLineError(std::string(option) + " takes no value");
        } else if (attached) {
            value = checkedValue(row, *attached);
        } else if (index + 1 < arguments.size()) {
            // The next argument is taken even if it looks like an option: "--scale --mute" fails
            // as a bad number.
            value = checkedValue(row, arguments[++index]);
        } else {
            throw CommandLineError(needsValue(row));
        }
        // A repeated option overwrites its earlier value. Common rows carry host index
        // hosts.size() and are not recorded in firstOf.
        values.given[row.name] = std::move(value);
        if (found.host < hosts.size() && !firstOf[found.host]) firstOf[found.host] = row.name;
    }

    for (const auto& [name, value] : values.given) {
        // Every stored name came from a row's own name, so this lookup finds a row.
        const OptionRow* const row = findOption(hosts, common, name).row;
        if (!row->excludes.empty() && values.has(row->excludes)) {
            throw CommandLineError(std::string(name) + " cannot go with " + std::string(row->excludes));
        }
    }

    // With no selector given, the host with an empty selector is chosen.
    const auto defaultHost =
        std::find_if(hosts.begin(), hosts.end(), [](const HostRows& host) { return host.selector.empty(); });
    values.host = selected.value_or(static_cast<std::size_t>(defaultHost - hosts.begin()));
    // Hosts are checked in order, and only the first option recorded for a host is named, so the
    // error names a single option.
    for (std::size_t host = 0; host < hosts.size(); ++host) {
        if (host == values.host || !firstOf[host]) continue;
        const std::string option(*firstOf[host]);
        // A default host's option is stray only when another selector was given, so the message
        // names that selector.
        if (hosts[host].selector.empty()) {
            throw CommandLineError(option + " is for the " + std::string(hosts[host].name) + " and cannot go with " +
                                   std::string(hosts[values.host].selector));
        }
        throw CommandLineError(option + " needs " + std::string(hosts[host].selector));
    }
    return values;
}

std::string synopsisOf(const HostRows& host, std::span<const OptionRow> common) {
    std::string synopsis(host.selector);
    const auto add = [&synopsis](const OptionRow& row) {
        if (!synopsis.empty()) synopsis += " ";
        synopsis += "[" + optionWithValue(row) + "]";
    };
    for (const OptionRow& row : common) {
        // Final options stay out of each synopsis; usageText gives them a line of their own.
        if (row.kind != OptionKind::Final) add(row);
    }
    for (const OptionRow& row : host.rows) add(row);
    return synopsis;
}

std::string optionLines(std::span<const OptionRow> rows) {
    std::size_t width = 0;
    // The longest option text sets the help column: if "--scale N" (9 characters) is the longest,
    // help starts after 2 + 9 + 2 = 13 characters.
    for (const OptionRow& row : rows) width = std::max(width, optionWithValue(row).size());
    const std::string indent(2 + width + 2, ' ');
    std::string lines;
    for (const OptionRow& row : rows) {
        const std::string option = optionWithValue(row);
        lines += "  " + option + std::string(width + 2 - option.size(), ' ');
        std::string_view help = row.help;
        // Each '\n' ends a help line, and the text after it is indented to the help column.
        for (std::size_t lineEnd = help.find('\n'); lineEnd != std::string_view::npos; lineEnd = help.find('\n')) {
            lines += std::string(help.substr(0, lineEnd)) + "\n" + indent;
            help.remove_prefix(lineEnd + 1);
        }
        lines += std::string(help) + "\n";
    }
    return lines;
}

std::string usageText(const ProgramCommandLine& program) {
    std::string text = "Usage:\n";
    for (const HostRows& host : program.hosts) {
        text += "  " + std::string(program.name) + " " + synopsisOf(host, program.common) + "\n";
    }
    std::string finals;
    std::vector<OptionRow> shared;
    for (const OptionRow& row : program.common) {
        if (row.kind != OptionKind::Final) {
            shared.push_back(row);
            continue;
        }
        // Final options are joined as "--help | --version".
        finals += (finals.empty() ? "" : " | ") + std::string(row.name);
    }
    text += "  " + std::string(program.name) + " " + finals + "\n\n";
    text += std::string(program.about) + "\n";
    if (!shared.empty()) text += std::string(program.commonTitle) + "\n" + optionLines(shared) + "\n";
    for (const HostRows& host : program.hosts) {
        text += std::string(host.title) + "\n" + optionLines(host.rows) + std::string(host.notes) + "\n";
    }
    return text + std::string(program.after);
}

int runCommandLine(const ProgramCommandLine& program, std::span<const std::string_view> arguments, std::ostream& out,
                   std::ostream& err) {
    CommandLineValues values;
    try {
        values = parseCommandLine(program.hosts, program.common, arguments);
    } catch (const CommandLineError& error) {
        // Nothing runs after a parse error: one line on err, then status 2.
        err << program.name << ": " << error.what() << " (see " << program.name << " --help)\n";
        return 2;
    }
    // Reading stops at the first Final option, so at most one of these two is ever stored.
    if (values.has("--help")) {
        out << usageText(program);
        return 0;
    }
    if (values.has("--version")) {
        out << program.name << " " << program.version << "\n";
        return 0;
    }
    return program.hosts[values.host].run(values);
}

}  // namespace tambri
