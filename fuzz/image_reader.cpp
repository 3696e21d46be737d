// Feeds arbitrary bytes to the image-file reader, as Get would meet them. A file either loads
// within the limits or fails with a reading failure at a reading step; a file that loads is
// drawn at the actual-size origin, which draws it or refuses the block, and is written again
// and must read back the same.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "image/ImageBytes.h"
#include "image/ImageFileFormat.h"
#include "image/ImageModel.h"
#include "image/ReferenceNumbers.h"
#include "pc/Framebuffer.h"
#include "platform/Failure.h"

namespace {

using namespace tambri;

bool isReadingFailure(int code) {
    return code == FailureCode::InputPastEnd || code == FailureCode::TypeMismatch || code == FailureCode::Overflow ||
           code == FailureCode::SubscriptOutOfRange;
}

void drawAtActualSizeOrigin(const ImageFileHeader& header, const TransferBuffer& buffer) {
    ImageModel model;
    model.setSize(header.width, header.height);  // asserts the reader's limits
    static Framebuffer screen;
    try {
        screen.drawBlock(model.actualSizeOrigin().x, model.actualSizeOrigin().y, buffer.span());
    } catch (const Failure& failure) {
        if (failure.code() != FailureCode::IllegalFunctionCall) __builtin_trap();
    }
}

void checkRoundTrip(const ImageFileHeader& header, const TransferBuffer& buffer) {
    ImageBytesSink sink;
    CurrentStep step;
    ImageFileFormat::write(sink, header.width, header.height, buffer, step);
    ImageBytesSource source(sink.bytes());
    TransferBuffer again;
    const ImageFileHeader reread = ImageFileFormat::read(source, again, step);
    // A Save writes words 0 to 151 only, so a 153rd word read from elsewhere is not kept.
    for (int index = 0; index < ImageFileFormat::kWrittenWordCount; ++index) {
        const auto at = static_cast<std::size_t>(index);
        if (again.words[at] != buffer.words[at]) __builtin_trap();
    }
    if (reread.width != header.width || reread.height != header.height) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    ImageBytesSource source(bytes);
    TransferBuffer buffer;
    CurrentStep step;
    try {
        const ImageFileHeader header = ImageFileFormat::read(source, buffer, step);
        if (header.wordCount < 1 || header.wordCount > TransferBuffer::kWords) __builtin_trap();
        drawAtActualSizeOrigin(header, buffer);
        checkRoundTrip(header, buffer);
    } catch (const Failure& failure) {
        if (!isReadingFailure(failure.code())) __builtin_trap();
        if (step.reference != ReferenceNumber::ReadingCountWidthHeight &&
            step.reference != ReferenceNumber::ReadingBufferWord) {
            __builtin_trap();
        }
    }
    return 0;
}
