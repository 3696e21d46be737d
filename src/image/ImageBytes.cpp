/*
 * Reads and writes image files held in memory. The source feeds its bytes to the shared
 * number-item rules, and the sink appends lines that each end in a carriage return and line feed.
 */
#include "image/ImageBytes.h"

#include "platform/Failure.h"
#include "platform/NumberItemReader.h"

namespace tambri {

std::int16_t ImageBytesSource::readNumber() {
    // The same item rules as the file service, over the bytes in memory.
    struct Cursor {
        std::string_view bytes;
        std::size_t& position;
        int peek() const { return position < bytes.size() ? static_cast<unsigned char>(bytes[position]) : -1; }
        void advance() { ++position; }
    } cursor{bytes_, position_};
    const NumberItems::Result result = NumberItems::readNumber(cursor);
    switch (result.failureCode) {
    case 0:
        return result.value;
    case FailureCode::InputPastEnd:
        throw Failure(result.failureCode, "image file ended before a number");
    case FailureCode::Overflow:
        throw Failure(result.failureCode, "image file number does not fit 16 bits");
    default:
        throw Failure(result.failureCode, "image file holds text that is not a number");
    }
}

void ImageBytesSink::writeLine(std::string_view line) {
    bytes_ += line;
    bytes_ += "\r\n";
}

}  // namespace tambri
