#pragma once

#include "image/ImageFileFormat.h"
#include "platform/Console.h"

namespace tambri {

// An image file opened through the Console's file service, as the image maker reads it.
class ConsoleNumberSource final : public ImageNumberSource {
public:
    ConsoleNumberSource(Console& console, int file) : console_(console), file_(file) {}

    std::int16_t readNumber() override { return console_.readNumber(file_); }
    void close() override { console_.close(file_); }

private:
    Console& console_;
    const int file_;
};

// An image file opened through the Console's file service, as the image maker writes it.
class ConsoleLineSink final : public ImageLineSink {
public:
    ConsoleLineSink(Console& console, int file) : console_(console), file_(file) {}

    void writeLine(std::string_view line) override { console_.writeLine(file_, line); }
    void close() override { console_.close(file_); }

private:
    Console& console_;
    const int file_;
};

}  // namespace tambri
