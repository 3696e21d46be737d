/*
 * Runs the image converter on the arguments after the program name, telling it whether stdout is a
 * terminal.
 */
#include <unistd.h>

#include <iostream>
#include <string_view>
#include <vector>

#include "imgtool/ImgTool.h"

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    return tambri::runImgTool(arguments, std::cout, std::cerr, ::isatty(STDOUT_FILENO) == 1);
}
