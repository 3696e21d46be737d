#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pc/DosDirectory.h"

namespace tambri {

// The files the program opens, by number, in one directory as DOS shows it (DosDirectory): a
// name with a path separator or a drive is refused with BadFileName, and a file being written
// replaces the old one only when closed whole. All failures are thrown as Failure.
class DosFiles {
public:
    explicit DosFiles(std::filesystem::path directory);
    ~DosFiles();  // closes every file as closeAll does
    DosFiles(const DosFiles&) = delete;
    DosFiles& operator=(const DosFiles&) = delete;

    // The DOS name of an open file: HOUSE.IMG, however the directory spells it.
    const std::string& nameOf(int file) const;

    int openForWriting(std::string_view name);
    int openForReading(std::string_view name);
    void writeLine(int file, std::string_view line);
    std::int16_t readNumber(int file);
    void close(int file);
    void closeAll();

    // Names in the directory matching a DOS pattern such as "*.IMG", without regard to case,
    // sorted; empty when none match.
    std::vector<std::string> list(std::string_view pattern) const;

private:
    struct OpenFile;
    OpenFile& openFile(int file, std::string_view operation) const;
    int freeNumber(std::string_view operation, std::string_view name) const;
    // Ends the use of a file taken out of the table: a file being written replaces its
    // target, or is dropped if a write failed.
    void finish(OpenFile& file) const;

    DosDirectory directory_;
    std::vector<std::unique_ptr<OpenFile>> files_;
};

}  // namespace tambri
