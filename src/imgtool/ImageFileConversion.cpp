/*
 * Converts between image-file bytes and pictures by taking the same steps as the image maker.
 * Loading reads the numbers with ImageFileFormat, draws the block on a blank Framebuffer at the
 * actual-size view's corner, and reads the W x H pixels back. Saving paints the picture at those
 * places, captures it into a TransferBuffer and writes it. A CountedSource sits between the reader
 * and the bytes, so refuseReading can restate a reading Failure as an ImageFileProblem that names
 * the number at fault; refuseBlock restates a drawing Failure. Each call makes its own model,
 * screen, buffer and CurrentStep.
 */
#include "imgtool/ImageFileConversion.h"

#include <memory>

#include "image/ImageBytes.h"
#include "image/ImageFileFormat.h"
#include "image/ImageModel.h"
#include "pc/Framebuffer.h"
#include "platform/Failure.h"

namespace tambri {

namespace {

// The reader's numbers counted as they are taken, so that a failure can say which one it was.
class CountedSource final : public ImageNumberSource {
public:
    explicit CountedSource(std::string_view bytes) : source_(bytes) {}

    // The count goes up before the read, so if the read throws, started() already names the number
    // that was being taken, and lastValue_ still holds the one before it.
    std::int16_t readNumber() override {
        ++started_;
        lastValue_ = source_.readNumber();
        // Position 1 is the word count. It is kept so that a file that ends among the buffer words
        // can say how many words it promised.
        if (started_ == kWordCountPosition) wordCount_ = lastValue_;
        return lastValue_;
    }
    void close() override { source_.close(); }

    int started() const { return started_; }
    int lastValue() const { return lastValue_; }
    int wordCount() const { return wordCount_; }

    static constexpr int kWordCountPosition = 1;

private:
    ImageBytesSource source_;
    int started_ = 0;
    std::int16_t lastValue_ = 0;
    int wordCount_ = 0;
};

// The leading numbers of a file, in the order they are read.
enum Leading { KWordCount = CountedSource::kWordCountPosition, KWidth, KHeight };

// Positions 1 to 3 are the leading numbers, and position 4 onward are buffer words counted from 0:
// position 4 is buffer word 0 and position 7 is buffer word 3.
std::string numberNamed(int position) {
    switch (position) {
    case KWordCount:
        return "the word count";
    case KWidth:
        return "the width";
    case KHeight:
        return "the height";
    default:
        return "buffer word " + std::to_string(position - 4);
    }
}

// The word count may name up to all TransferBuffer::kWords words; the default case gives the
// height's range.
std::string rangeOf(int position) {
    switch (position) {
    case KWordCount:
        return "1 to " + std::to_string(TransferBuffer::kWords);
    case KWidth:
        return std::to_string(ImageModel::kMinimumWidth) + " to " + std::to_string(ImageModel::kMaximumWidth);
    default:
        return std::to_string(ImageModel::kMinimumHeight) + " to " + std::to_string(ImageModel::kMaximumHeight);
    }
}

std::string getFailsWith(int code) { return " (the image maker's Get fails with code " + std::to_string(code) + ")"; }

// The number at fault comes from the source's count, and the code Get fails with goes both into
// the text and into the thrown ImageFileProblem.
[[noreturn]] void refuseReading(const Failure& failure, const CountedSource& source) {
    const int position = source.started();
    const std::string what = numberNamed(position);
    std::string problem;
    switch (failure.code()) {
    case FailureCode::InputPastEnd:
        problem = "the file ends before " + what;
        // Past the height the missing number is a buffer word, so the promised count is added: a
        // count of 10 in a file that stops after 8 numbers reads "the file ends before buffer word
        // 5 (its word count is 10)".
        if (position > KHeight) problem += " (its word count is " + std::to_string(source.wordCount()) + ")";
        break;
    case FailureCode::TypeMismatch:
        problem = what + " is not a number";
        break;
    case FailureCode::Overflow:
        problem = what + " does not fit 16 bits (-32768 to 32767)";
        break;
    case FailureCode::SubscriptOutOfRange:
        // Here the number itself was read, so lastValue() gives it.
        problem = what + " is " + std::to_string(source.lastValue()) + ", outside " + rangeOf(position);
        break;
    default:
        problem = failure.what();
        break;
    }
    throw ImageFileProblem(problem + getFailsWith(failure.code()), failure.code());
}

// The drawing itself decides whether a block can be drawn; this only puts its refusal in words.
[[noreturn]] void refuseBlock(const Failure& failure, const TransferBuffer& buffer, PixelPoint corner) {
    // Word 0 is the block's width in bits, two bits per pixel, and word 1 is its height, so 20 and
    // 5 describe a block of 10 x 5 pixels.
    const int widthBits = buffer.words[0];
    const int height = buffer.words[1];
    std::string problem;
    if (widthBits <= 0 || widthBits % 2 != 0) {
        problem = "buffer word 0, the block's width in bits, is " + std::to_string(widthBits) +
                  ", not two bits for each of one or more pixels";
    } else if (height <= 0) {
        problem = "buffer word 1, the block's height, is " + std::to_string(height) + ", not one row or more";
    } else {
        problem = "its block of " + std::to_string(widthBits / 2) + " x " + std::to_string(height) +
                  " pixels (buffer words 0 and 1) cannot be drawn at the actual-size view's corner (" +
                  std::to_string(corner.x) + ", " + std::to_string(corner.y) +
                  "): a block must lie on the 320 x 200 screen and its bytes within the " +
                  std::to_string(TransferBuffer::kWords) + " words";
    }
    throw ImageFileProblem(problem + getFailsWith(failure.code()), failure.code());
}

}  // namespace

LoadedImageFile loadImageFile(std::string_view bytes) {
    CountedSource source(bytes);
    TransferBuffer buffer;
    CurrentStep step;
    ImageFileHeader header;
    try {
        // Any Failure of the reader becomes an ImageFileProblem, and nothing is drawn for a file
        // that fails here.
        header = ImageFileFormat::read(source, buffer, step);
    } catch (const Failure& failure) {
        refuseReading(failure, source);
    }

    ImageModel model;
    // Setting the size places the actual-size view, so its corner and every pixel position follow
    // from the file's width and height.
    model.setSize(header.width, header.height);
    const PixelPoint corner = model.actualSizeOrigin();
    // The editing screen that Get draws leaves the inside of the actual-size frame in colour 0,
    // and a W x H view always lies inside it, so a clear screen shows the same pixels there.
    const auto screen = std::make_unique<Framebuffer>();
    try {
        // The block is drawn at whatever size words 0 and 1 give, which may differ from the
        // header's width and height; the drawing's own checks refuse a block that does not fit.
        screen->drawBlock(corner.x, corner.y, buffer.span());
    } catch (const Failure& failure) {
        refuseBlock(failure, buffer, corner);
    }

    LoadedImageFile loaded;
    loaded.picture = ImagePicture(header.width, header.height);
    // Only the W x H pixels from the corner are read back, so a larger block's extra pixels are
    // dropped and a smaller one leaves colour 0 in the rest.
    for (int y = 0; y < header.height; ++y) {
        for (int x = 0; x < header.width; ++x) {
            const PixelPoint pixel = model.actualSizePixel(x, y);
            loaded.picture.setColour(x, y, static_cast<std::uint8_t>(screen->pixel(pixel.x, pixel.y)));
        }
    }
    // Halving turns the width in bits into pixels.
    loaded.blockWidth = buffer.words[0] / 2;
    loaded.blockHeight = buffer.words[1];
    return loaded;
}

std::string savedImageFile(const ImagePicture& picture) {
    ImageModel model;
    model.setSize(picture.width, picture.height);
    const auto screen = std::make_unique<Framebuffer>();
    // The picture goes pixel by pixel onto an otherwise blank screen, at the same places a Get
    // reads from.
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const PixelPoint pixel = model.actualSizePixel(x, y);
            screen->setPixel(pixel.x, pixel.y, picture.colour(x, y));
        }
    }
    // A Save captures into a buffer that every earlier Save and Get has left all 0.
    TransferBuffer buffer;
    const PixelPoint corner = model.actualSizeOrigin();
    // Both corners are inclusive, so a 40-wide picture with its corner at x = c captures columns c
    // to c + 39.
    screen->capture(corner.x, corner.y, corner.x + picture.width - 1, corner.y + picture.height - 1, buffer.span());
    ImageBytesSink sink;
    CurrentStep step;
    // The header's width and height come from the picture, and the words come from the capture.
    ImageFileFormat::write(sink, picture.width, picture.height, buffer, step);
    return sink.bytes();
}

}  // namespace tambri
