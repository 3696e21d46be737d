// tambri: the program in its window, or headless from a key script. Each host starts itself
// from its rows of the command line; a further host needs only its folder and its row here.

#include <csignal>
#include <exception>
#include <iostream>
#include <string_view>
#include <vector>

#include "commandline/CommandLine.h"
#include "hosts/headless/HeadlessRun.h"
#include "hosts/window/WindowRun.h"

namespace {

using namespace tambri;

const HostRows kHosts[] = {kWindowHostRows, kHeadlessHostRows};

constexpr OptionRow kCommonRows[] = {
    {.name = "--folder",
     .kind = OptionKind::Text,
     .valueName = "DIR",
     .help = "keep the files in DIR, made if it is missing (its parent must exist),\n"
             "instead of the current directory"},
    {.name = "--help", .kind = OptionKind::Final, .help = "this text", .shortName = "-h"},
    {.name = "--version", .kind = OptionKind::Final, .help = "the program's version"},
};

const ProgramCommandLine kProgram = {
    "tambri",
    TAMBRI_VERSION,
    "The TAMBRI utilities program: an image maker and the setup screens of the TAMBRI editor and of\n"
    "ZORUZA. It works in the current directory, or in the folder --folder or --desktop names.\n",
    kHosts,
    kCommonRows,
    "Window and headless runs:",
    "Exit status: 0 when the program or the keys end, 1 after a failure, 2 for a usage error;\n"
    "in the window, 128 + N when signal N ends it.\n",
};

}  // namespace

int main(int argc, char** argv) {
    // A file-size limit must become the disk-full failure the program handles, not a kill.
    std::signal(SIGXFSZ, SIG_IGN);
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    try {
        return runCommandLine(kProgram, arguments, std::cout, std::cerr);
    } catch (const std::exception& error) {
        std::cerr << "tambri: internal error: " << error.what() << '\n';
        return 1;
    }
}
