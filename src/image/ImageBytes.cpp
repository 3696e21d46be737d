#include "image/ImageBytes.h"

#include "platform/Failure.h"
#include "platform/NumericValue.h"

namespace tambri {

namespace {

constexpr char kEndOfFile = 26;
// An item longer than the file service would take as one number is no number.
constexpr std::size_t kLongestItem = 255;

bool isSeparator(char character) {
    return character == ' ' || character == '\t' || character == ',' || character == '\r' || character == '\n';
}

}  // namespace

std::int16_t ImageBytesSource::readNumber() {
    while (position_ < bytes_.size() && isSeparator(bytes_[position_])) ++position_;
    if (position_ == bytes_.size() || bytes_[position_] == kEndOfFile) {
        throw Failure(FailureCode::InputPastEnd, "image file ended before a number");
    }
    const std::size_t start = position_;
    while (position_ < bytes_.size() && !isSeparator(bytes_[position_]) && bytes_[position_] != kEndOfFile) {
        ++position_;
    }
    const std::string_view item = bytes_.substr(start, position_ - start);
    if (item.size() > kLongestItem || numericLength(item) != item.size()) {
        throw Failure(FailureCode::TypeMismatch, "image file holds text that is not a number");
    }
    const auto value = roundToWhole(numericValue(item));
    if (!value) throw Failure(FailureCode::Overflow, "image file number does not fit 16 bits");
    return *value;
}

void ImageBytesSink::writeLine(std::string_view line) {
    bytes_ += line;
    bytes_ += "\r\n";
}

}  // namespace tambri
