#pragma once

#include <ostream>

namespace tambri {

struct ImgToolRequest;

// Where a command writes: its results, its notes and problems, and whether the results go to a
// terminal (where `show` draws in colour by default).
struct ImgToolStreams {
    std::ostream& out;
    std::ostream& errors;
    bool outIsTerminal = false;
};

// The converter's commands, each from a request the command line has checked. A file that
// cannot be read, converted or written is thrown as std::runtime_error naming it.
void runToPng(const ImgToolRequest& request, const ImgToolStreams& streams);
void runFromPng(const ImgToolRequest& request, const ImgToolStreams& streams);
void runShow(const ImgToolRequest& request, const ImgToolStreams& streams);
void runCheck(const ImgToolRequest& request, const ImgToolStreams& streams);

}  // namespace tambri
