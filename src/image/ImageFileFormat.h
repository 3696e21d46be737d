#pragma once

#include <cstdint>
#include <string_view>

#include "image/FailableStep.h"
#include "image/TransferBuffer.h"

namespace tambri {

// Where the reader takes a file's numbers from. Both the image maker's file service and the
// bytes of a file in memory hand them over by the same rules: separated by commas, blanks or
// line ends, the file ending at its end or at an end-of-file character (26), each number
// rounded to a whole one.
class ImageNumberSource {
public:
    virtual ~ImageNumberSource() = default;
    // Fails with InputPastEnd (no number left), TypeMismatch (not a number) or Overflow
    // (does not fit 16 bits).
    virtual std::int16_t readNumber() = 0;
    virtual void close() = 0;
};

// Where the writer puts a file's lines; each line is ended by a carriage return and line feed.
class ImageLineSink {
public:
    virtual ~ImageLineSink() = default;
    virtual void writeLine(std::string_view line) = 0;
    virtual void close() = 0;
};

// What the three leading numbers of a file say.
struct ImageFileHeader {
    int wordCount = 0;
    int width = 0;
    int height = 0;
};

// The ".IMG" file: one signed decimal a line. Both functions mark each of their failable steps
// in `current_step` (the reference numbers 11980 to 12030 and 12220 to 12270), so that whoever
// catches a failure knows which step it came from.
class ImageFileFormat {
public:
    // A Save always writes buffer words 0 to 151, the largest block there is.
    static constexpr int kWrittenWordCount = 152;

    // Writes the word count 152, the width, the height and buffer words 0 to 151, with "-"
    // before a negative number and no blanks, then closes the sink.
    static void write(ImageLineSink& sink, int width, int height, const TransferBuffer& buffer,
                      CurrentStep& currentStep);

    // Reads the word count N, the width and the height, then N numbers into buffer words 0 to
    // N - 1, then closes the source. The buffer is cleared first, so words past N are 0.
    //
    // A file made elsewhere may hold anything, and taking its numbers as they stand would write
    // past the buffer, or index the cell table and draw past the screen with the size it gives.
    // So a word count outside 1 to 153, a width outside 2 to 40 and a height outside 2 to 30
    // are refused as soon as they are read, with SubscriptOutOfRange (9): each would be an
    // index beyond the buffer or the cell table. The source's own failures (62, 13, 6) pass
    // through at the step that read the number. Whether the block that words 0 and 1 describe
    // fits the screen is for the drawing to tell.
    static ImageFileHeader read(ImageNumberSource& source, TransferBuffer& buffer, CurrentStep& currentStep);
};

}  // namespace tambri
