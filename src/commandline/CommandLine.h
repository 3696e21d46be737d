#pragma once

#include <map>
#include <optional>
#include <ostream>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tambri {

// A command line is declared once, as data: each option with its kind, range, default and help
// line, grouped by the host that heeds it. The parser, the usage text and the checks of the
// manual page all read the same rows.

enum class OptionKind {
    Flag,    // on when given: --mute
    Number,  // a whole number from `least` to `most`: --scale N
    Text,    // any value but an empty one: a file or folder name
    Final,   // ends the reading: what follows is not read (--help, --version)
};

struct OptionRow {
    std::string_view name{};  // "--scale"
    OptionKind kind = OptionKind::Flag;
    std::string_view valueName{};  // in the usage text: "N", "FILE"
    int least = 0;
    int most = 0;
    // The help: lines broken with '\n', shown after the option and its value, each later line
    // indented to the first.
    std::string_view help{};
    std::string_view shortName{};  // another name it answers to: "-h"
    std::string_view excludes{};   // an option it cannot go with
};

struct CommandLineValues;

// One way of running the program, and the options that go with it. The host chosen is the one
// whose `selector` is given, or the one with none.
struct HostRows {
    std::string_view selector;  // "--headless"; empty for the host the program runs by default
    std::string_view name;      // in messages: "window"
    std::string_view title;     // the heading of its options in the usage text: "Window:"
    std::span<const OptionRow> rows;
    std::string_view notes;  // more text under its options (keys of its own, notations)
    // Runs the program on this host as the values ask; returns the exit status.
    int (*run)(const CommandLineValues& values) = nullptr;
};

// What the arguments asked for.
struct CommandLineValues {
    std::size_t host = 0;                           // the index of the host chosen
    std::map<std::string_view, std::string> given;  // option name -> its value ("" for a flag)

    bool has(std::string_view name) const { return given.contains(name); }
    // A Number option's value, or `fallback` when it was not given.
    int number(std::string_view name, int fallback) const;
    std::optional<std::string> text(std::string_view name) const;
};

// A whole program's command line: its hosts, the options every host heeds, and the texts of its
// usage.
struct ProgramCommandLine {
    std::string_view name;     // "tambri"
    std::string_view version;  // "1.0.0"
    std::string_view about;    // what the program is, under the synopsis
    std::span<const HostRows> hosts;
    // --help and --version, and the options every host heeds (under `commonTitle`).
    std::span<const OptionRow> common;
    std::string_view commonTitle;
    std::string_view after;  // the last paragraph: the exit statuses
};

// A command line that cannot be followed; the message names the problem.
class CommandLineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the arguments after the program's name. An option's value follows it as the next
// argument or after "=". `common` rows go with every host. Throws CommandLineError for an
// option no host has, one of another host than the one chosen, a value out of range, a missing
// value, or a stray argument.
[[nodiscard]] CommandLineValues parseCommandLine(std::span<const HostRows> hosts, std::span<const OptionRow> common,
                                                 std::span<const std::string_view> arguments);

// The synopsis of one host: "[--scale N] [--fullscreen] ...", its selector first, then the
// options of `common` that are not final.
std::string synopsisOf(const HostRows& host, std::span<const OptionRow> common = {});

// The usage text: the synopsis of each host, what the program is, the common options and each
// host's options under their titles, with the hosts' notes, and the last paragraph.
std::string usageText(const ProgramCommandLine& program);

// Reads the arguments and runs the host they choose: --help writes the usage text, --version
// the name and version, each to `out` with status 0; a command line that cannot be followed is
// one line on `err` with status 2. Otherwise the host's own status.
int runCommandLine(const ProgramCommandLine& program, std::span<const std::string_view> arguments, std::ostream& out,
                   std::ostream& err);

// The options of `rows` as the usage text lists them: "  --scale N  help", the help column
// two blanks after the longest option.
std::string optionLines(std::span<const OptionRow> rows);

}  // namespace tambri
