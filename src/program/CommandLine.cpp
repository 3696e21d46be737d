/*
 * Turns the arguments after the program name into a CommandLine, one argument at a time, and
 * supplies the usage text. An argument starting with "--" is split at its first "=", so a value
 * can be attached or taken from the next argument; the value lambda takes that next argument by
 * moving the loop index forward. The first window option and the first headless output are
 * remembered, and after the loop each kind is checked against --headless, so a mix fails with a
 * message naming the first offender. Every problem is thrown as a CommandLineError.
 */
#include "program/CommandLine.h"

#include <charconv>

namespace tambri {

namespace {

// The options that name the keys script or an output of a headless run; each has its own slot in
// CommandLine, picked by headlessSlot.
bool isHeadlessOutput(std::string_view option) {
    return option == "--keys" || option == "--trace" || option == "--screen" || option == "--pixels" ||
           option == "--png";
}

// Gives a reference to the optional that holds the file name for `option`; any option not matched
// above falls to pngFile, so it is only called with an option isHeadlessOutput accepts.
std::optional<std::string>& headlessSlot(CommandLine& line, std::string_view option) {
    if (option == "--keys") return line.keysFile;
    if (option == "--trace") return line.traceFile;
    if (option == "--screen") return line.screenFile;
    if (option == "--pixels") return line.pixelsFile;
    return line.pngFile;
}

// The whole number `text` stands for, from `least` to `most`.
int wholeNumberOf(std::string_view option, std::string_view text, int least, int most) {
    int number = 0;
    // from_chars takes an optional minus and decimal digits but no plus sign or blanks. Requiring
    // `end` to reach the end of the text rejects trailing characters, so "3x" fails where "3"
    // passes, and an empty text fails too. For example, "--scale 9" with a most of 8 gives:
    // --scale needs a whole number from 1 to 8, not "9".
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || number < least || number > most) {
        throw CommandLineError(std::string(option) + " needs a whole number from " + std::to_string(least) + " to " +
                               std::to_string(most) + ", not \"" + std::string(text) + "\"");
    }
    return number;
}

// The options whose value is read as a number; they also choose the wording when the value is
// missing.
bool takesNumber(std::string_view option) { return option == "--scale" || option == "--volume"; }

}  // namespace

CommandLine parseCommandLine(std::span<const std::string_view> arguments) {
    CommandLine line;
    bool headless = false;
    std::string_view windowOption;  // the first one given, for the message when mixed
    std::string_view headlessOption;

    // When a value comes from the next argument, the value lambda moves `index` past it, so that
    // argument is never read again as an option.
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        std::string_view option = arguments[index];
        std::optional<std::string_view> attached;
        // Only "--" options are split: "--scale=3" gives option "--scale" with "3" attached, and
        // "--keys=a=b" attaches "a=b" because the first "=" is used. "-h=x" stays whole and is
        // then reported as an unknown option.
        if (const std::size_t equals = option.find('='); option.starts_with("--") && equals != std::string_view::npos) {
            attached = option.substr(equals + 1);
            option = option.substr(0, equals);
        }
        const bool takesValue = takesNumber(option) || isHeadlessOutput(option);
        // For example, "--mute=1" fails with "--mute takes no value".
        if (attached && !takesValue) throw CommandLineError(std::string(option) + " takes no value");

        // Called only by the branches that need a value, so a missing value is reported when its
        // option is reached. "-" taken here as a keys file never reaches the option checks below.
        auto value = [&]() -> std::string_view {
            if (attached) return *attached;
            if (index + 1 >= arguments.size()) {
                throw CommandLineError(std::string(option) +
                                       (takesNumber(option) ? " needs a number" : " needs a file name"));
            }
            return arguments[++index];
        };

        // Returns at once, so later arguments, valid or not, are never looked at; arguments before
        // it have already been checked and may already have thrown.
        if (option == "--help" || option == "-h") {
            line.action = CommandLine::Action::Help;
            return line;
        }
        if (option == "--version") {
            line.action = CommandLine::Action::Version;
            return line;
        }
        if (option == "--headless") {
            headless = true;
        } else if (option == "--scale") {
            line.scale = wholeNumberOf(option, value(), kMinScale, kMaxScale);
            line.scaleGiven = true;
            // Only the first window option is kept, for the message if --headless also appears.
            if (windowOption.empty()) windowOption = option;
        } else if (option == "--volume") {
            line.volume_percent = wholeNumberOf(option, value(), 0, kMaxVolume);
            if (windowOption.empty()) windowOption = option;
        } else if (option == "--fullscreen" || option == "--mute" || option == "--square-pixels") {
            (option == "--fullscreen" ? line.fullscreen : option == "--mute" ? line.mute : line.squarePixels) = true;
            if (windowOption.empty()) windowOption = option;
        } else if (isHeadlessOutput(option)) {
            const std::string_view file = value();
            // Reached by an attached empty value such as "--keys=" as well as by an empty next
            // argument.
            if (file.empty()) throw CommandLineError(std::string(option) + " needs a file name");
            // A repeated output option replaces the file name given earlier.
            headlessSlot(line, option) = std::string(file);
            if (headlessOption.empty()) headlessOption = option;
        } else if (option.starts_with("-") && option != "-") {
            throw CommandLineError("unknown option " + std::string(option));
        } else {
            throw CommandLineError("unexpected argument \"" + std::string(option) + "\"");
        }
    }

    // Checked after the loop, so the order does not matter: "--scale 2 --headless" fails just as
    // "--headless --scale 2" does.
    if (headless && !windowOption.empty()) {
        throw CommandLineError(std::string(windowOption) + " is for the window and cannot go with --headless");
    }
    if (!headless && !headlessOption.empty()) throw CommandLineError(std::string(headlessOption) + " needs --headless");
    // With no options at all, the result is a Window run with every default.
    line.action = headless ? CommandLine::Action::Headless : CommandLine::Action::Window;
    return line;
}

// The limits 1 to 8 and 0 to 100 in this text are written out by hand, so a change to kMinScale,
// kMaxScale or kMaxVolume needs this text changed as well.
std::string usageText() {
    return "Usage:\n"
           "  tambri [--scale N] [--fullscreen] [--square-pixels] [--volume N] [--mute]\n"
           "  tambri --headless [--keys FILE] [--trace FILE] [--screen FILE] [--pixels FILE] [--png FILE]\n"
           "  tambri --help | --version\n"
           "\n"
           "The TAMBRI utilities program: an image maker and the setup screens of the TAMBRI editor and of\n"
           "ZORUZA. It works in the current directory.\n"
           "\n"
           "Window:\n"
           "  --scale N        each of the PC's 200 lines is N rows high in the opening window (1 to 8;\n"
           "                   by default the largest up to 4 that fits the screen); never less than\n"
           "                   the smallest picture that keeps every pixel column, 640x480\n"
           "  --fullscreen     fill the screen (Alt+Enter switches)\n"
           "  --square-pixels  square pixels in the 320x200 mode, a 16:10 picture, instead of the\n"
           "                   4:3 of a PC monitor\n"
           "  --volume N       the speaker's loudness, 0 to 100 (default 50)\n"
           "  --mute           no sound\n"
           "  Ctrl+F5 writes a screenshot into the current directory: tambri-NNNN.png at the\n"
           "  mode's own resolution and tambri-NNNN-1600x1200.png as a 4:3 monitor shows it.\n"
           "\n"
           "Headless runs (nothing is shown, heard or waited for):\n"
           "  --keys FILE    the keys to type, in key notation; - reads standard input\n"
           "  --trace FILE   what happened, as JSON Lines\n"
           "  --screen FILE  the final text screen, 25 lines of UTF-8\n"
           "  --pixels FILE  the final graphics screen, 200 lines of 320 digits (empty in text)\n"
           "  --png FILE     the final screen as a picture\n"
           "\n"
           "Key notation: each character stands for itself and a line break is Enter; {Name} is a\n"
           "named key and {Name N} that key N times: Enter, Esc, Backspace, Tab, Up, Down, Left,\n"
           "Right, Home, End, PgUp, PgDn, Ins, Del, F1 to F10; {{ is a {.\n"
           "\n"
           "Exit status: 0 when the program or the keys end, 1 after a failure, 2 for a usage error.\n";
}

}  // namespace tambri
