/*
 * Checks ImageFileFormat, which writes an image as lines of decimal numbers and reads such text
 * back into a TransferBuffer and an ImageFileHeader. Each file holds the word count, width and
 * height, then the first 152 buffer words. Writing goes through an ImageLineSink and reading
 * through an ImageBytesSource. Both take a CurrentStep whose reference names the step in progress,
 * so a thrown Failure leaves the reference of the step that met it. The tests cover exact output
 * bytes, a framebuffer round trip, lenient parsing of files written elsewhere, damaged files and
 * failing writes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image/ImageBytes.h"
#include "image/ImageFileFormat.h"
#include "image/ReferenceNumbers.h"
#include "pc/Framebuffer.h"
#include "platform/Failure.h"
#include "support/ScreenRows.h"

namespace tambri {
namespace {

using testing::repeated;

// The lines of a file, each ended by CR LF, as the file service writes them.
std::string fileOfLines(const std::vector<std::string>& lines) {
    // Each number becomes one line ended by CR LF, so the result always ends in CR LF unless lines
    // is empty.
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    return bytes;
}

// 152, W, H, then the given words followed by zeros up to 152 words.
std::string savedFile(int width, int height, const std::vector<int>& leadingWords) {
    // The count line is 152 whatever the words, and the loop pads leadingWords with zeros to
    // exactly 152 words, so the file has 155 lines.
    std::vector<std::string> lines{"152", std::to_string(width), std::to_string(height)};
    for (int index = 0; index < 152; ++index) {
        const auto at = static_cast<std::size_t>(index);
        lines.push_back(std::to_string(at < leadingWords.size() ? leadingWords[at] : 0));
    }
    return fileOfLines(lines);
}

// The two results of a read: the header returned by ImageFileFormat::read and the words it stores
// into the buffer.
struct LoadedFile {
    ImageFileHeader header;
    TransferBuffer buffer;
};

LoadedFile readBytes(std::string_view bytes, CurrentStep& currentStep) {
    LoadedFile read;
    ImageBytesSource source(bytes);
    // A damaged input throws Failure straight out of this helper, with currentStep left on the
    // step that failed.
    read.header = ImageFileFormat::read(source, read.buffer, currentStep);
    return read;
}

TEST(ImageFileFormatTest, TwoByTwoOfColourZeroIsWrittenByteForByte) {
    TransferBuffer buffer;
    buffer.words[0] = 4;  // 2 pixels, two bits each
    buffer.words[1] = 2;
    ImageBytesSink sink;
    CurrentStep step;
    // Only words 0 and 1 are set; the other 150 written words must come out as 0, each on its own
    // line.
    ImageFileFormat::write(sink, 2, 2, buffer, step);

    std::string expected = "152\r\n2\r\n2\r\n4\r\n2\r\n";
    for (int line = 0; line < 150; ++line) expected += "0\r\n";
    EXPECT_EQ(sink.bytes(), expected);
}

TEST(ImageFileFormatTest, NegativeWordsAreWrittenWithAMinusAndNoBlanks) {
    TransferBuffer buffer;
    buffer.words[2] = -21846;  // 0xAAAA: a row of colour 2
    buffer.words[151] = 32767;
    ImageBytesSink sink;
    CurrentStep step;
    ImageFileFormat::write(sink, 8, 2, buffer, step);
    const std::string& bytes = sink.bytes();
    // Searching with CR LF on both sides shows -21846 stands as a whole line, not inside a longer
    // number.
    EXPECT_NE(bytes.find("\r\n-21846\r\n"), std::string::npos);
    // Word 151 is the last word written, so 32767 must end the file.
    EXPECT_TRUE(bytes.ends_with("\r\n32767\r\n"));
    // No blank may appear anywhere, neither before a number nor after it.
    EXPECT_EQ(bytes.find(' '), std::string::npos);
}

// The four-by-two image whose top row holds colours 1, 2, 3, 0: its first byte holds the bit
// pairs 01 10 11 00, 108, and the second byte of the word is 0. Captured, written, read back
// and drawn, it comes back pixel for pixel.
TEST(ImageFileFormatTest, FourByTwoBlockHasWordTwoOf108AndComesBackWhole) {
    Framebuffer screen;
    const int colours[4] = {1, 2, 3, 0};
    // Pixels (279 to 282, 17) get colours 1, 2, 3 and 0; row 18 stays colour 0.
    for (int x = 0; x < 4; ++x) screen.setPixel(279 + x, 17, colours[x]);
    TransferBuffer captured;
    // Captures the 4 by 2 block from (279, 17) to (282, 18). Its first two words come out as 8 and
    // 2, which the write below prints after the header.
    screen.capture(279, 17, 282, 18, captured.span());
    ImageBytesSink sink;
    CurrentStep step;
    ImageFileFormat::write(sink, 4, 2, captured, step);
    // Word 2 is 108 because its high byte, the all-zero second row, adds nothing; word 3 is 0.
    EXPECT_TRUE(sink.bytes().starts_with("152\r\n4\r\n2\r\n8\r\n2\r\n108\r\n0\r\n"));

    const LoadedFile read = readBytes(sink.bytes(), step);
    EXPECT_EQ(read.header.wordCount, 152);
    EXPECT_EQ(read.header.width, 4);
    EXPECT_EQ(read.header.height, 2);
    // The whole word array, unused tail included, must match what was captured.
    EXPECT_EQ(read.buffer.words, captured.words);
    EXPECT_EQ(step.reference, 0) << "every step ended";

    Framebuffer drawn;
    // Drawing the read block at the same origin into an empty framebuffer must give back every
    // pixel of the captured block.
    drawn.drawBlock(279, 17, read.buffer.span());
    for (int y = 17; y <= 18; ++y) {
        for (int x = 279; x <= 282; ++x) EXPECT_EQ(drawn.pixel(x, y), screen.pixel(x, y)) << x << "," << y;
    }
}

TEST(ImageFileFormatTest, FilesWrittenElsewhereLoad) {
    struct Case {
        const char* name;
        std::string bytes;
        ImageFileHeader header;
        std::vector<int> words;  // the leading words; the rest must be 0
    };
    // Character 26 ends the file for the reader, so anything after it is never parsed.
    const std::string endOfFile(1, '\x1a');
    // Commas, blanks, tabs and line ends all separate numbers, and only as many words as the count
    // says are read. Decimals round as the last case shows: 2.4 gives 2, 1.5 gives 2, -2.5 gives
    // -3 and 1E2 gives 100.
    const std::vector<Case> cases = {
        {"commas and blanks", "152, 2 ,2 ,,  4,\t2 ,0,0" + repeated(" ,0", 148) + "\r\n", {152, 2, 2}, {4, 2}},
        {"ending in character 26",
         savedFile(4, 2, {8, 2, 108}) + endOfFile + "trailing junk",
         {152, 4, 2},
         {8, 2, 108}},
        {"no line end after the last number", "3\n2\n2\n4\n2\n-5", {3, 2, 2}, {4, 2, -5}},
        {"a short word count leaves the rest 0", "2 2 2 4 2 99 99", {2, 2, 2}, {4, 2}},
        {"all 153 words", "153,40,30" + repeated(",7", 153), {153, 40, 30}, std::vector<int>(153, 7)},
        {"decimals rounded, signs and exponents", "3,+2,2.4,1.5,-2.5,1E2", {3, 2, 2}, {2, -3, 100}},
        {"extreme words", "2,2,2,-32768,32767", {2, 2, 2}, {-32768, 32767}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        CurrentStep step;
        const LoadedFile read = readBytes(row.bytes, step);
        EXPECT_EQ(read.header.wordCount, row.header.wordCount);
        EXPECT_EQ(read.header.width, row.header.width);
        EXPECT_EQ(read.header.height, row.header.height);
        // Every buffer word is checked, so words past those read must be 0. ASSERT stops at the
        // first wrong word to keep a failing case to one message.
        for (std::size_t index = 0; index < read.buffer.words.size(); ++index) {
            const int expected = index < row.words.size() ? row.words[index] : 0;
            ASSERT_EQ(read.buffer.words[index], expected) << "word " << index;
        }
    }
}

TEST(ImageFileFormatTest, ReadingClearsWhatTheBufferHeldBefore) {
    TransferBuffer buffer;
    // The buffer starts at -1 everywhere. Reading a count of 2 sets words 0 and 1 and must clear
    // every other word up to index 152.
    buffer.words.fill(-1);
    ImageBytesSource source("2,2,2,4,2");
    CurrentStep step;
    ImageFileFormat::read(source, buffer, step);
    EXPECT_EQ(buffer.words[1], 2);
    EXPECT_EQ(buffer.words[2], 0);
    EXPECT_EQ(buffer.words[152], 0);
}

TEST(ImageFileFormatTest, DamagedFilesFailAtTheStepThatReadTheFault) {
    struct Case {
        const char* name;
        std::string bytes;
        int code;
        int step;
    };
    const std::string endOfFile(1, '\x1a');
    const std::string goodHeader = "152\r\n4\r\n2\r\n";
    const std::string wholeFile = savedFile(4, 2, {8, 2});
    // Cutting the last three bytes drops the final "0\r\n", so the file runs one word short before
    // meeting character 26.
    const std::string withoutLastLine = wholeFile.substr(0, wholeFile.size() - 3);
    // A count of 0 or below or above 153, a width outside 2 to 40 or a height outside 2 to 30
    // fails with SubscriptOutOfRange at the header step. Text fails with TypeMismatch, and a
    // number outside -32768 to 32767 fails with Overflow. A 300-digit word fails with
    // TypeMismatch, not Overflow. The count is refused as soon as it is read, before the short
    // file could fail.
    const std::vector<Case> cases = {
        {"empty file", "", FailureCode::InputPastEnd, ReferenceNumber::ReadingCountWidthHeight},
        {"nothing but separators", " ,\r\n\t", FailureCode::InputPastEnd, ReferenceNumber::ReadingCountWidthHeight},
        {"end of file before the height",
         "152\r\n4\r\n" + endOfFile + "2\r\n",
         FailureCode::InputPastEnd,
         ReferenceNumber::ReadingCountWidthHeight},
        {"short file", goodHeader + "8\r\n2\r\n108\r\n", FailureCode::InputPastEnd, ReferenceNumber::ReadingBufferWord},
        {"end of file before the last word",
         withoutLastLine + endOfFile,
         FailureCode::InputPastEnd,
         ReferenceNumber::ReadingBufferWord},
        {"word count 0", "0,2,2", FailureCode::SubscriptOutOfRange, ReferenceNumber::ReadingCountWidthHeight},
        {"word count -1", "-1,2,2", FailureCode::SubscriptOutOfRange, ReferenceNumber::ReadingCountWidthHeight},
        {"word count 154", "154,2,2", FailureCode::SubscriptOutOfRange, ReferenceNumber::ReadingCountWidthHeight},
        {"word count refused before the file runs short",
         "999",
         FailureCode::SubscriptOutOfRange,
         ReferenceNumber::ReadingCountWidthHeight},
        {"width 1", "152,1,2", FailureCode::SubscriptOutOfRange, ReferenceNumber::ReadingCountWidthHeight},
        {"width 41", "152,41,2", FailureCode::SubscriptOutOfRange, ReferenceNumber::ReadingCountWidthHeight},
        {"height 1", "152,2,1", FailureCode::SubscriptOutOfRange, ReferenceNumber::ReadingCountWidthHeight},
        {"height 31", "152,2,31", FailureCode::SubscriptOutOfRange, ReferenceNumber::ReadingCountWidthHeight},
        {"word count beyond 16 bits", "40000,2,2", FailureCode::Overflow, ReferenceNumber::ReadingCountWidthHeight},
        {"width is text", "152,abc,2", FailureCode::TypeMismatch, ReferenceNumber::ReadingCountWidthHeight},
        {"a word with text after its digits",
         goodHeader + "8\r\n2x\r\n",
         FailureCode::TypeMismatch,
         ReferenceNumber::ReadingBufferWord},
        {"a lone minus", goodHeader + "-\r\n", FailureCode::TypeMismatch, ReferenceNumber::ReadingBufferWord},
        {"a word of 32768", goodHeader + "8\r\n32768\r\n", FailureCode::Overflow, ReferenceNumber::ReadingBufferWord},
        {"a word of -32769", goodHeader + "-32769\r\n", FailureCode::Overflow, ReferenceNumber::ReadingBufferWord},
        {"a 300-digit word",
         goodHeader + std::string(300, '1') + "\r\n",
         FailureCode::TypeMismatch,
         ReferenceNumber::ReadingBufferWord},
        {"a NUL byte in a word",
         goodHeader + std::string("8\0", 2) + "\r\n",
         FailureCode::TypeMismatch,
         ReferenceNumber::ReadingBufferWord},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        CurrentStep step;
        // A case passes only by throwing Failure; returning normally is reported through
        // ADD_FAILURE.
        try {
            readBytes(row.bytes, step);
            ADD_FAILURE() << "the file loaded";
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.code(), row.code);
            EXPECT_EQ(step.reference, row.step);
        }
    }
}

// A sink that fails on one chosen line (counted from 1) or on closing, as a full disk would.
class FailingSink final : public ImageLineSink {
public:
    // failingLine counts from 1. With 0 no line ever matches, so every line succeeds and close
    // throws instead.
    explicit FailingSink(int failingLine) : failingLine_(failingLine) {}
    void writeLine(std::string_view) override {
        // lines_ counts every written line, so failingLine 155 fails on the last of the 155 lines.
        if (++lines_ == failingLine_) throw Failure(FailureCode::DiskFull);
    }
    void close() override {
        if (failingLine_ == 0) throw Failure(FailureCode::DiskFull);
    }

private:
    int failingLine_;
    int lines_ = 0;
};

TEST(ImageFileFormatTest, WritingFailuresNameTheirStep) {
    struct Case {
        int failingLine;  // 0: the closing
        int step;
    };
    const Case cases[] = {
        {1, ReferenceNumber::WritingWordCount},
        {2, ReferenceNumber::WritingWidthAndHeight},
        {3, ReferenceNumber::WritingWidthAndHeight},
        {4, ReferenceNumber::WritingBufferWord},
        {155, ReferenceNumber::WritingBufferWord},
        {0, ReferenceNumber::ClosingAfterSave},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE("failing line " + std::to_string(row.failingLine));
        FailingSink sink(row.failingLine);
        CurrentStep step;
        // A default TransferBuffer is enough here, since only which line throws matters.
        EXPECT_THROW(ImageFileFormat::write(sink, 2, 2, TransferBuffer{}, step), Failure);
        EXPECT_EQ(step.reference, row.step);
    }
}

}  // namespace
}  // namespace tambri
