/*
 * Writes and reads the .IMG stream of numbers through ImageLineSink and ImageNumberSource, marking
 * each failable action with its reference number in the current step. Reading checks the three
 * leading numbers against the buffer's and the model's ranges before any of them is used.
 */
#include "image/ImageFileFormat.h"

#include <string>

#include "image/ImageModel.h"
#include "image/ReferenceNumbers.h"
#include "platform/Failure.h"

namespace tambri {

namespace {

// Reads one number and refuses it, at the step that read it, when it lies outside its range.
int readWithin(ImageNumberSource& source, int lowest, int highest, std::string_view what) {
    // For example, a width of 41 checked against 2 to 40 throws SubscriptOutOfRange with "image
    // file width 41 outside 2 to 40".
    const int value = source.readNumber();
    if (value < lowest || value > highest) {
        throw Failure(FailureCode::SubscriptOutOfRange,
                      "image file " + std::string(what) + " " + std::to_string(value) + " outside " +
                          std::to_string(lowest) + " to " + std::to_string(highest));
    }
    return value;
}

}  // namespace

void ImageFileFormat::write(ImageLineSink& sink, int width, int height, const TransferBuffer& buffer,
                            CurrentStep& currentStep) {
    {
        const FailableStep step(currentStep, ReferenceNumber::WritingWordCount);
        // The count written is always kWrittenWordCount, whatever the packed block's real size, so
        // a read of this file gets 152 words back.
        sink.writeLine(std::to_string(kWrittenWordCount));
    }
    {
        const FailableStep step(currentStep, ReferenceNumber::WritingWidthAndHeight);
        sink.writeLine(std::to_string(width));
        sink.writeLine(std::to_string(height));
    }
    // Each word runs as its own step under one reference number, so a failure partway through
    // names the word-writing step, not the header's.
    for (int index = 0; index < kWrittenWordCount; ++index) {
        const FailableStep step(currentStep, ReferenceNumber::WritingBufferWord);
        sink.writeLine(std::to_string(buffer.words[static_cast<std::size_t>(index)]));
    }
    const FailableStep step(currentStep, ReferenceNumber::ClosingAfterSave);
    sink.close();
}

ImageFileHeader ImageFileFormat::read(ImageNumberSource& source, TransferBuffer& buffer, CurrentStep& currentStep) {
    // Cleared before any number is read, so a read that fails partway leaves zeros after the last
    // word stored.
    buffer.clear();
    ImageFileHeader header;
    {
        const FailableStep step(currentStep, ReferenceNumber::ReadingCountWidthHeight);
        // The three checks run in order, so a bad count throws before the width or the height is
        // read.
        header.wordCount = readWithin(source, 1, TransferBuffer::kWords, "word count");
        header.width = readWithin(source, ImageModel::kMinimumWidth, ImageModel::kMaximumWidth, "width");
        header.height = readWithin(source, ImageModel::kMinimumHeight, ImageModel::kMaximumHeight, "height");
    }
    // wordCount has passed the 1 to kWords check, so every index here lies inside the buffer.
    for (int index = 0; index < header.wordCount; ++index) {
        const FailableStep step(currentStep, ReferenceNumber::ReadingBufferWord);
        buffer.words[static_cast<std::size_t>(index)] = source.readNumber();
    }
    const FailableStep step(currentStep, ReferenceNumber::ClosingAfterGet);
    source.close();
    return header;
}

}  // namespace tambri
