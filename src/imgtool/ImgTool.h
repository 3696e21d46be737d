#pragma once

#include <ostream>
#include <span>
#include <string_view>

namespace tambri {

// The exit statuses of tambri-img.
namespace ImgToolExit {
constexpr int kDone = 0;
constexpr int kFailed = 1;  // a file could not be read, converted or written; an unsound image
constexpr int kUsage = 2;
}  // namespace ImgToolExit

// Runs `tambri-img` with the arguments after the program's name: results on `out`, every
// problem as one line on `errors`, naming the file or the usage at fault. Returns the exit
// status. No input, however made, escapes as an exception. `show` draws in colour by default
// only when `outIsTerminal`.
int runImgTool(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& errors,
               bool outIsTerminal = false);

}  // namespace tambri
