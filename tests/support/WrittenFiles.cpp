/*
 * Checks the form of files the program wrote and returns a message for the first fault found, or
 * nullopt. Every check first splits the bytes into CR LF lines with crLfLines, then tests the line
 * count and the form of each line. An image file is also read as 16-bit numbers and checked for
 * size and for zero padding. It is then loaded through ImageFileFormat and drawn into a
 * Framebuffer, and any Failure thrown there becomes the fault. writtenFileFault picks the check by
 * the exact file name.
 */
#include "support/WrittenFiles.h"

#include <charconv>
#include <vector>

#include "app/ColourTable.h"
#include "image/ImageBytes.h"
#include "image/ImageFileFormat.h"
#include "image/ImageModel.h"
#include "pc/Framebuffer.h"
#include "platform/Failure.h"
#include "platform/PrintedNumber.h"

namespace tambri::testing {

namespace {

// The lines of a text file whose every line ends in CR LF; nullopt (with `fault` set) when a
// line lacks its ending or holds a stray CR or LF.
std::optional<std::vector<std::string_view>> crLfLines(std::string_view bytes, std::string& fault) {
    std::vector<std::string_view> lines;
    // Empty input gives zero lines rather than a fault; the line count is checked by each caller.
    while (!bytes.empty()) {
        const std::size_t end = bytes.find("\r\n");
        if (end == std::string_view::npos) {
            fault = "line " + std::to_string(lines.size() + 1) + " does not end in CR LF";
            return std::nullopt;
        }
        const std::string_view line = bytes.substr(0, end);
        if (line.find_first_of("\r\n") != std::string_view::npos) {
            fault = "line " + std::to_string(lines.size() + 1) + " holds a stray CR or LF";
            return std::nullopt;
        }
        lines.push_back(line);
        // Skips the two bytes of the CR LF.
        bytes.remove_prefix(end + 2);
    }
    return lines;
}

// A whole line of digits with "-" before a negative value, no blanks, within 16 bits.
std::optional<int> plainNumber(std::string_view line) {
    int value = 0;
    // from_chars takes a leading minus; a blank anywhere makes it fail or stop early, and the end
    // check catches that.
    if (line.empty() || line.front() == '+') return std::nullopt;
    const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), value);
    // A value too large even for int sets errc::result_out_of_range.
    if (error != std::errc() || end != line.data() + line.size() || value < -32768 || value > 32767) {
        return std::nullopt;
    }
    return value;
}

bool isColourPairLine(std::string_view line) {
    for (int number = ColourTable::kFirstEntry; number <= ColourTable::kLastEntry; ++number) {
        const ColourPair pair = *ColourTable::entry(number);
        // A line passes only if it spells some entry exactly as "foreground,background" in
        // printed-number form.
        if (line == printedNumber(pair.foreground) + "," + printedNumber(pair.background)) return true;
    }
    return false;
}

std::optional<std::string> driveFault(std::string_view line) {
    // Exactly one byte, and not a blank.
    if (line.size() != 1 || line == " ") return "the drive line \"" + std::string(line) + "\" is not one character";
    return std::nullopt;
}

}  // namespace

std::optional<std::string> imageFileFault(std::string_view bytes) {
    std::string fault;
    const auto lines = crLfLines(bytes, fault);
    if (!lines) return fault;
    // 155 lines are the word count, width and height, then 152 words.
    if (lines->size() != 155) return "an image file of " + std::to_string(lines->size()) + " lines";
    std::vector<int> numbers;
    for (std::size_t index = 0; index < lines->size(); ++index) {
        const auto number = plainNumber((*lines)[index]);
        if (!number) return "line " + std::to_string(index + 1) + " \"" + std::string((*lines)[index]) + "\"";
        numbers.push_back(*number);
    }
    // Words start at index 3, so word w is numbers[3 + w].
    const int count = numbers[0];
    const int width = numbers[1];
    const int height = numbers[2];
    if (count != 152) return "word count " + std::to_string(count);
    if (width < 2 || width > 40 || height < 2 || height > 30) {
        return "size " + std::to_string(width) + " by " + std::to_string(height);
    }
    if (numbers[3] != 2 * width || numbers[4] != height) {
        return "block size " + std::to_string(numbers[3]) + ", " + std::to_string(numbers[4]) + " for " +
               std::to_string(width) + " by " + std::to_string(height);
    }
    // Each row takes (width + 3) / 4 bytes, rounded up. For width 10 and height 5 that is 3 per
    // row, 15 bytes. lastWord = 1 + 8 = 9, since words 0 and 1 hold the block size and words 2 to
    // 9 hold 16 bytes, two per word. Words 10 to 151 must then be 0. At 40 by 30 the last word is
    // 151, so none need be 0.
    const int blockBytes = height * ((width + 3) / 4);
    const int lastWord = 1 + (blockBytes + 1) / 2;
    for (int word = lastWord + 1; word < count; ++word) {
        if (numbers[static_cast<std::size_t>(3 + word)] != 0) return "word " + std::to_string(word) + " past the block";
    }

    try {
        ImageBytesSource source(bytes);
        TransferBuffer buffer;
        CurrentStep step;
        // Goes through the program's own reader, so a file that passes the line checks can still
        // fail here with a Failure code.
        const ImageFileHeader header = ImageFileFormat::read(source, buffer, step);
        ImageModel model;
        model.setSize(header.width, header.height);
        Framebuffer screen;
        screen.drawBlock(model.actualSizeOrigin().x, model.actualSizeOrigin().y, buffer.span());
    } catch (const Failure& failure) {
        return "the image does not load: failure " + std::to_string(failure.code());
    }
    return std::nullopt;
}

std::optional<std::string> editorSettingsFault(std::string_view bytes) {
    std::string fault;
    const auto lines = crLfLines(bytes, fault);
    if (!lines) return fault;
    if (lines->size() != 5) return "TMB.INI of " + std::to_string(lines->size()) + " lines";
    if (auto drive = driveFault((*lines)[0])) return drive;
    bool lengthFound = false;
    // Only the exact printed form of a value from 21 to 79 matches.
    for (int length = 21; length <= 79; ++length) lengthFound = lengthFound || (*lines)[1] == printedNumber(length);
    if (!lengthFound) return "line length \"" + std::string((*lines)[1]) + "\"";
    const std::string_view tabStops = (*lines)[2];
    // The tab stops are checked only for being non-empty and having no blank at either end.
    if (tabStops.empty() || tabStops.front() == ' ' || tabStops.back() == ' ') {
        return "tab stops \"" + std::string(tabStops) + "\"";
    }
    for (const std::size_t index : {3U, 4U}) {
        if (!isColourPairLine((*lines)[index])) return "colour pair \"" + std::string((*lines)[index]) + "\"";
    }
    return std::nullopt;
}

std::optional<std::string> authoringSettingsFault(std::string_view bytes) {
    std::string fault;
    const auto lines = crLfLines(bytes, fault);
    if (!lines) return fault;
    // Two lines hold only the drive and the colour pair; ten add eight meanings.
    if (lines->size() != 2 && lines->size() != 10) return "ZORUZA.INI of " + std::to_string(lines->size()) + " lines";
    if (auto drive = driveFault((*lines)[0])) return drive;
    if (!isColourPairLine((*lines)[1])) return "colour pair \"" + std::string((*lines)[1]) + "\"";
    for (std::size_t index = 2; index < lines->size(); ++index) {
        const std::string_view meaning = (*lines)[index];
        // At least two characters, so a single quote cannot be both the opening and the closing
        // one.
        if (meaning.size() < 2 || meaning.front() != '"' || meaning.back() != '"') {
            return "meaning \"" + std::string(meaning) + "\"";
        }
    }
    return std::nullopt;
}

std::optional<std::string> writtenFileFault(std::string_view name, std::string_view bytes) {
    if (name == "TMB.INI") return editorSettingsFault(bytes);
    if (name == "ZORUZA.INI") return authoringSettingsFault(bytes);
    return imageFileFault(bytes);
}

}  // namespace tambri::testing
