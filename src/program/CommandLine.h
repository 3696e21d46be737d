#pragma once

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tambri {

// A command line that cannot be followed; the message names the problem.
class CommandLineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What `tambri` was asked to do.
struct CommandLine {
    enum class Action { Window, Headless, Help, Version };
    Action action = Action::Window;

    // The window.
    int scale = 2;  // rows of the window a PC line takes; heeded only when scaleGiven
    bool scaleGiven = false;
    bool fullscreen = false;
    bool squarePixels = false;
    int volume_percent = 50;
    bool mute = false;

    // Headless runs: the keys script ("-" is standard input) and the outputs.
    std::optional<std::string> keysFile;
    std::optional<std::string> traceFile;
    std::optional<std::string> screenFile;
    std::optional<std::string> pixelsFile;
    std::optional<std::string> pngFile;
};

constexpr int kMinScale = 1;
constexpr int kMaxScale = 8;
constexpr int kMaxVolume = 100;

// Reads the arguments after the program name. An option's value follows it as the next
// argument or after "=". --help and --version win over everything after them.
CommandLine parseCommandLine(std::span<const std::string_view> arguments);

std::string usageText();

}  // namespace tambri
