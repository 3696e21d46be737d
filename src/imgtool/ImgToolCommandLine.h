#pragma once

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "imgtool/ImgToolCommands.h"
#include "imgtool/PngConversion.h"
#include "imgtool/ScreenColours.h"

namespace tambri {

enum class ImgToolCommand { Help, Version, ToPng, FromPng, Show, Check };

// When `show` draws in colour, as `ls --color` decides: by default only on a terminal.
enum class ColourChoice { Auto, Always, Never };

// What the command line asks for, its numbers checked against their ranges.
struct ImgToolRequest {
    ImgToolCommand command = ImgToolCommand::Help;
    // Set with Help: the command whose help is wanted; Help itself for the program's.
    ImgToolCommand helpFor = ImgToolCommand::Help;
    std::vector<std::string> files;  // the input, then the output where there is one
    ScreenColours colours;
    PngLayout layout;
    ColourMatching matching = ColourMatching::Exact;
    ColourChoice colour = ColourChoice::Auto;
    // What the command does (imgtool/ImgToolCommands.h); null for Help and Version.
    void (*run)(const ImgToolRequest& request, const ImgToolStreams& streams) = nullptr;
};

// A command line that asks for nothing the program can do, with what is wrong with it.
class ImgToolUsageError : public std::runtime_error {
public:
    ImgToolUsageError(const std::string& problem, std::string_view command)
        : std::runtime_error(problem), command_(command) {}
    // The command the line names, or empty when it names none that exists.
    const std::string& command() const { return command_; }

private:
    std::string command_;
};

// Reads `tambri-img COMMAND [FILES] [OPTIONS]` (the arguments after the program's name).
// Options may stand anywhere after the command, each as `--name value` or `--name=value`;
// after `--` everything is a file. `--help` (or `-h`) anywhere asks for the command's help;
// `--version` first asks for the program's version.
ImgToolRequest parseImgToolCommandLine(std::span<const std::string_view> arguments);

// The text `--help` shows for a command, or for the program with Help.
std::string_view imgToolHelp(ImgToolCommand command);

}  // namespace tambri
