/*
 * Turns tambri-img's arguments into an ImgToolRequest using two tables. kCommandRules gives each
 * command its name, file count, allowed options as a bit set, help text and run function.
 * kOptionRules gives each option its name, whether it takes a value, and its numeric range or its
 * words. parseImgToolCommandLine settles help and version first, finds the command, and lets
 * parseCommand read options and files in one pass, applying each option as it comes so that a
 * later one overrides an earlier one. Every problem is thrown as an ImgToolUsageError carrying the
 * command's name, or an empty name when no command was found.
 */
#include "imgtool/ImgToolCommandLine.h"

#include <algorithm>
#include <array>
#include <optional>

#include "commandline/WholeNumber.h"

namespace tambri {

namespace {

// The value of each option is its bit index in optionBit, so CommandRule::options can hold any set
// of them.
enum class Option { Palette, Background, Scale, Aspect, Nearest, Plain, Colour };

struct OptionRule {
    std::string_view name;
    Option option;
    // For an option that takes no value, lowest and highest are never read.
    bool takesValue;
    int lowest;
    int highest;
    // For an option whose value is a word: the words, in the order of the values they give.
    std::array<std::string_view, 3> words{};
};

// The index of a --colour word is cast to ColourChoice in apply, so the words must keep the order
// of the values they give. --scale's highest is PngLayout::kLargestScale.
constexpr OptionRule kOptionRules[] = {
    {"--palette", Option::Palette, true, 0, 1},
    {"--background", Option::Background, true, 0, 15},
    {"--scale", Option::Scale, true, 1, PngLayout::kLargestScale},
    {"--aspect", Option::Aspect, false, 0, 0},
    {"--nearest", Option::Nearest, false, 0, 0},
    {"--plain", Option::Plain, false, 0, 0},
    {"--colour", Option::Colour, true, 0, 2, {"auto", "always", "never"}},
};

// The help texts state ranges and defaults by hand, so a change to kOptionRules needs the same
// change in them.
constexpr std::string_view kProgramHelp =
    "tambri-img: converts the image maker's \".IMG\" pictures to and from PNG\n"
    "\n"
    "usage:\n"
    "  tambri-img to-png IN.IMG OUT.png [--palette 0|1] [--background 0..15] [--scale N] [--aspect]\n"
    "  tambri-img from-png IN.png OUT.IMG [--palette 0|1] [--background 0..15] [--nearest]\n"
    "  tambri-img show IN.IMG [--palette 0|1] [--background 0..15] [--colour WHEN] [--plain]\n"
    "  tambri-img check IN.IMG\n"
    "  tambri-img COMMAND --help\n"
    "  tambri-img --version\n"
    "\n"
    "The palette and the background are those of the image maker's graphics screen (F2 and F1\n"
    "there); both are 0 when it starts. Palette 0 shows colours 1 to 3 as green, red and brown,\n"
    "palette 1 as cyan, magenta and light grey; colour 0 shows the background, one of the 16 PC\n"
    "colours.\n"
    "\n"
    "Exit status: 0 done, 1 a file could not be read, converted or written (one line on standard\n"
    "error names the file and the problem), 2 bad usage. An output file is written whole or not\n"
    "at all.\n";

constexpr std::string_view kToPngHelp =
    "usage: tambri-img to-png IN.IMG OUT.png [--palette 0|1] [--background 0..15] [--scale N] [--aspect]\n"
    "\n"
    "Writes the picture of an image file as a PNG, as the image maker's actual-size view shows it.\n"
    "The PNG stores each pixel as an index into a palette of the four colours of the screen, in the\n"
    "order 0 to 3, so that from-png gives the same image back.\n"
    "\n"
    "  --palette 0|1        the screen's palette (default 0)\n"
    "  --background 0..15   the screen's background, the colour of colour 0 (default 0)\n"
    "  --scale N            each pixel N times as large, N from 1 to 32 (default 1)\n"
    "  --aspect             each pixel 5 wide and 6 high (times N), the shape the pixels of the\n"
    "                       320 x 200 screen have on a 4:3 display\n";

constexpr std::string_view kFromPngHelp =
    "usage: tambri-img from-png IN.png OUT.IMG [--palette 0|1] [--background 0..15] [--nearest]\n"
    "\n"
    "Writes a PNG of 2 to 40 x 2 to 30 pixels as an image file, byte for byte as the image maker's\n"
    "Save would write that picture, so that its Get loads it.\n"
    "\n"
    "A PNG with a palette of at most four colours is taken by index: index 0 is colour 0, and so\n"
    "on; but when every entry is one of the four colours that the chosen palette and background\n"
    "show, in another order, the PNG is taken by colour. Any other PNG is taken by colour too:\n"
    "each pixel must be one of those four colours (a colour both colour 0 and another show is\n"
    "colour 0).\n"
    "A pixel that is not wholly opaque is first laid over the background.\n"
    "\n"
    "  --palette 0|1        the screen's palette the colours are taken from (default 0)\n"
    "  --background 0..15   the screen's background, the colour of colour 0 (default 0)\n"
    "  --nearest            a colour that is none of the four becomes the nearest one, instead\n"
    "                       of being refused\n"
    "\n"
    "The image maker finds only names of up to 8 characters, with up to 3 after the \".\".\n";

constexpr std::string_view kShowHelp =
    "usage: tambri-img show IN.IMG [--palette 0|1] [--background 0..15] [--colour WHEN] [--plain]\n"
    "\n"
    "Shows the picture of an image file in the terminal: two pixels a character cell, in 24-bit\n"
    "colour. Where standard output is not a terminal (a pipe, a file), it writes rows of the\n"
    "digits 0 to 3 instead, one row a pixel row.\n"
    "\n"
    "  --palette 0|1        the screen's palette (default 0)\n"
    "  --background 0..15   the screen's background, the colour of colour 0 (default 0)\n"
    "  --colour WHEN        auto: colour on a terminal, digits elsewhere (default); always;\n"
    "                       never\n"
    "  --plain              the digits, as --colour never\n";

constexpr std::string_view kCheckHelp =
    "usage: tambri-img check IN.IMG\n"
    "\n"
    "Says whether an image file is sound, that is whether the image maker's Get loads it, and if\n"
    "not, what is wrong with it and the failure code Get would stop with. Exit status 0 for a\n"
    "sound image, 1 otherwise.\n";

// A set of options, one bit each.
constexpr unsigned optionBit(Option option) { return 1U << static_cast<unsigned>(option); }
// Palette and background are the options that every command except check takes.
constexpr unsigned kColourOptions = optionBit(Option::Palette) | optionBit(Option::Background);

// Each command once: its name, the files it takes, its options, its help and what it does.
struct CommandRule {
    std::string_view name;
    ImgToolCommand command;
    // fileCount must be met exactly, and the final message has wordings only for 1 and 2.
    int fileCount;
    unsigned options;
    std::string_view help;
    // run is copied into the request, and runImgTool calls it with that request.
    void (*run)(const ImgToolRequest& request, const ImgToolStreams& streams);
};

// Commands are matched by their exact name; check allows no options, so any option given to it is
// refused as unknown.
constexpr CommandRule kCommandRules[] = {
    {"to-png",
     ImgToolCommand::ToPng,
     2,
     kColourOptions | optionBit(Option::Scale) | optionBit(Option::Aspect),
     kToPngHelp,
     runToPng},
    {"from-png", ImgToolCommand::FromPng, 2, kColourOptions | optionBit(Option::Nearest), kFromPngHelp, runFromPng},
    {"show",
     ImgToolCommand::Show,
     1,
     kColourOptions | optionBit(Option::Plain) | optionBit(Option::Colour),
     kShowHelp,
     runShow},
    {"check", ImgToolCommand::Check, 1, 0, kCheckHelp, runCheck},
};

// Both spellings give help, whether first or after a command's name.
bool isHelp(std::string_view argument) { return argument == "--help" || argument == "-h"; }
bool isVersion(std::string_view argument) { return argument == "--version"; }

// Names must match in full, with no abbreviation, so "--pal" is an unknown option.
const OptionRule* optionRuleNamed(std::string_view name) {
    for (const OptionRule& rule : kOptionRules) {
        if (rule.name == name) return &rule;
    }
    return nullptr;
}

bool allows(const CommandRule& command, Option option) { return (command.options & optionBit(option)) != 0; }

// An option without a value arrives with 0, which is ignored. --plain and --colour write the same
// field, so whichever comes last wins: "--plain --colour always" ends as Always.
void apply(ImgToolRequest& request, Option option, int value) {
    switch (option) {
    case Option::Palette:
        request.colours.palette = value;
        break;
    case Option::Background:
        request.colours.background = value;
        break;
    case Option::Scale:
        request.layout.scale = value;
        break;
    case Option::Aspect:
        request.layout.aspect = true;
        break;
    case Option::Nearest:
        request.matching = ColourMatching::Nearest;
        break;
    case Option::Plain:
        request.colour = ColourChoice::Never;
        break;
    case Option::Colour:
        request.colour = static_cast<ColourChoice>(value);
        break;
    }
}

ImgToolRequest parseCommand(const CommandRule& command, std::span<const std::string_view> arguments) {
    // refuse always throws, so no line after a call to it runs, and the error carries the
    // command's name for the help hint.
    const auto refuse = [&command](const std::string& problem) { throw ImgToolUsageError(problem, command.name); };
    ImgToolRequest request;
    request.command = command.command;
    request.run = command.run;
    bool optionsEnded = false;
    for (std::size_t at = 0; at < arguments.size(); ++at) {
        const std::string_view argument = arguments[at];
        // A lone "-", anything after "--", and every argument not starting with "-" are file
        // names, in the order given.
        if (optionsEnded || !argument.starts_with("-") || argument == "-") {
            request.files.emplace_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        // An option may be written as --name=value or as --name value, and the name is everything
        // before the first "=".
        const std::size_t equals = argument.find('=');
        const std::string_view name = argument.substr(0, equals);
        const OptionRule* const rule = optionRuleNamed(name);
        if (rule == nullptr || !allows(command, rule->option)) {
            refuse(std::string(command.name) + " has no option " + std::string(name));
        }
        if (!rule->takesValue) {
            // An option that takes no value is refused if written with "=", even as "--aspect=".
            if (equals != std::string_view::npos) refuse(std::string(name) + " takes no value");
            apply(request, rule->option, 0);
            continue;
        }
        std::string_view value;
        if (equals != std::string_view::npos) {
            value = argument.substr(equals + 1);
        } else if (at + 1 < arguments.size()) {
            // The next argument becomes the value whatever it looks like, so "--scale --aspect"
            // refuses "--aspect" as a number and never reads it as an option.
            value = arguments[++at];
        } else {
            refuse(std::string(name) + " needs a value");
        }
        // Only --colour has words. An empty value is refused outright, so it can never match an
        // unfilled, empty slot of words.
        if (!rule->words[0].empty()) {
            const auto word = std::find(rule->words.begin(), rule->words.end(), value);
            if (value.empty() || word == rule->words.end()) {
                refuse(std::string(name) + " takes " + std::string(rule->words[0]) + ", " +
                       std::string(rule->words[1]) + " or " + std::string(rule->words[2]) + ", not \"" +
                       std::string(value) + "\"");
            }
            apply(request, rule->option, static_cast<int>(word - rule->words.begin()));
            continue;
        }
        const std::optional<int> number = wholeNumber(value);
        // The range is inclusive, so --background takes 0 and 15 but not 16.
        if (!number || *number < rule->lowest || *number > rule->highest) {
            refuse(std::string(name) + " takes a whole number from " + std::to_string(rule->lowest) + " to " +
                   std::to_string(rule->highest) + ", not \"" + std::string(value) + "\"");
        }
        apply(request, rule->option, *number);
    }
    // The file count is checked only after every option, so the message gives the final count, as
    // in "show takes one file, not 2".
    if (static_cast<int>(request.files.size()) != command.fileCount) {
        const std::string wanted = command.fileCount == 1 ? "one file" : "two files, the input and the output";
        refuse(std::string(command.name) + " takes " + wanted + ", not " + std::to_string(request.files.size()));
    }
    return request;
}

}  // namespace

ImgToolRequest parseImgToolCommandLine(std::span<const std::string_view> arguments) {
    // The empty command name makes the help hint point to the program's own --help.
    if (arguments.empty()) throw ImgToolUsageError("no command given", "");
    // Help or version as the first argument is answered before any command is looked for, so
    // "--help to-png" gives the program's help.
    if (isHelp(arguments.front())) return {};
    if (isVersion(arguments.front())) {
        ImgToolRequest request;
        request.command = ImgToolCommand::Version;
        return request;
    }
    for (const CommandRule& command : kCommandRules) {
        if (command.name != arguments.front()) continue;
        const std::span<const std::string_view> rest = arguments.subspan(1);
        // A help option anywhere before "--" wins over every other argument, even an unknown
        // option or a wrong file count, so "to-png --bogus -h" shows to-png's help.
        for (const std::string_view argument : rest) {
            if (argument == "--") break;
            if (isHelp(argument)) {
                ImgToolRequest request;
                request.helpFor = command.command;
                return request;
            }
        }
        return parseCommand(command, rest);
    }
    // An unknown command carries no name, so its hint is the program's help.
    throw ImgToolUsageError("no command " + std::string(arguments.front()), "");
}

// Commands without a rule, Help and Version among them, get the program's help.
std::string_view imgToolHelp(ImgToolCommand command) {
    for (const CommandRule& rule : kCommandRules) {
        if (rule.command == command) return rule.help;
    }
    return kProgramHelp;
}

}  // namespace tambri
