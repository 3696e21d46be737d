/*
 * Carries out the four file commands of tambri-img and the top-level run. runImgTool parses the
 * arguments, answers help and version itself, and otherwise calls the run function the parser
 * picked. The run functions read and write through forFile, which prefixes any exception's text
 * with a file name, so runImgTool's catch can print it as one line and return kFailed. Usage
 * errors from the parser return kUsage instead.
 */
#include "imgtool/ImgTool.h"

#include <filesystem>
#include <stdexcept>
#include <string>

#include "files/MappedFile.h"
#include "files/ReplacingFile.h"
#include "imgtool/ImageFileConversion.h"
#include "imgtool/ImgToolCommandLine.h"
#include "imgtool/PngConversion.h"
#include "imgtool/TerminalView.h"
#include "pc/DosFileName.h"

namespace tambri {

namespace {

constexpr std::string_view kProgram = "tambri-img";

// A file that could not be read, converted or written: the line names it.
class FileProblem : public std::runtime_error {
public:
    FileProblem(const std::string& file, const std::string& problem) : std::runtime_error(file + ": " + problem) {}
};

std::string sizeText(int width, int height) { return std::to_string(width) + " x " + std::to_string(height); }

// Runs `step`, turning whatever it throws into a problem of `file`.
template <typename Step>
auto forFile(const std::string& file, std::string_view doing, Step step) {
    try {
        return step();
    } catch (const std::exception& failure) {
        throw FileProblem(file, std::string(doing) + failure.what());
    }
}

LoadedImageFile loadImage(const std::string& file) {
    // Mapping and converting are two steps, so a read failure says "cannot read it" while a
    // conversion problem gives only the ImageFileProblem's own words.
    const MappedFile mapped = forFile(file, "cannot read it: ", [&] { return MappedFile(file); });
    return forFile(file, "", [&] { return loadImageFile(mapped.bytes()); });
}

void writeOutput(const std::string& file, std::string_view bytes) {
    forFile(file, "cannot write it: ", [&] { ReplacingFile::writeWhole(file, bytes); });
}

}  // namespace

void runToPng(const ImgToolRequest& request, const ImgToolStreams&) {
    const LoadedImageFile loaded = loadImage(request.files[0]);
    // An encoding failure is put under the output's name, since by then the input has loaded.
    const std::string png = forFile(request.files[1], "cannot encode it: ", [&] {
        return pictureAsPng(loaded.picture, request.colours, request.layout);
    });
    writeOutput(request.files[1], png);
}

void runFromPng(const ImgToolRequest& request, const ImgToolStreams& streams) {
    const std::string& input = request.files[0];
    const MappedFile mapped = forFile(input, "cannot read it: ", [&] { return MappedFile(input); });
    const ImagePicture picture = forFile(input, "", [&] {
        // An unmatched colour is rethrown with a hint at --nearest, and forFile then names the
        // input file in front of it.
        try {
            return pictureFromPng(mapped.bytes(), request.colours, request.matching);
        } catch (const UnmatchedColour& problem) {
            throw UnmatchedColour(std::string(problem.what()) + "; --nearest takes the nearest one");
        }
    });
    writeOutput(request.files[1], savedImageFile(picture));
    const std::string name = std::filesystem::path(request.files[1]).filename().string();
    // The name is checked only after the file has been written, and the note leaves the exit
    // status at kDone.
    if (!isDosVisible(name)) {
        streams.errors << kProgram << ": note: the image maker cannot find " << name
                       << ": it finds names of up to 8 characters, with up to 3 after the \".\"\n";
    }
}

void runShow(const ImgToolRequest& request, const ImgToolStreams& streams) {
    const ImagePicture picture = loadImage(request.files[0]).picture;
    // Under --colour auto, colour is used only when standard output is a terminal; --plain has
    // already set Never.
    const bool inColour =
        request.colour == ColourChoice::Always || (request.colour == ColourChoice::Auto && streams.outIsTerminal);
    streams.out << (inColour ? colourView(picture, request.colours) : digitView(picture));
}

void runCheck(const ImgToolRequest& request, const ImgToolStreams& streams) {
    std::ostream& out = streams.out;
    // A file that Get would refuse throws here, so check prints only sound images and leaves the
    // rest to runImgTool's one-line report and exit 1.
    const LoadedImageFile loaded = loadImage(request.files[0]);
    out << request.files[0] << ": a sound image of " << sizeText(loaded.picture.width, loaded.picture.height)
        << " pixels";
    // The extra clause appears only when buffer words 0 and 1 give a block size other than the
    // header's.
    if (loaded.blockWidth != loaded.picture.width || loaded.blockHeight != loaded.picture.height) {
        out << "; its block is " << sizeText(loaded.blockWidth, loaded.blockHeight)
            << " pixels, and Get takes the picture from the " << sizeText(loaded.picture.width, loaded.picture.height)
            << " pixels at the block's corner";
    }
    out << '\n';
}

namespace {

int usageProblem(const ImgToolUsageError& problem, std::ostream& errors) {
    // When the parser knew the command, the hint points to that command's own help.
    const std::string help = problem.command().empty() ? std::string(kProgram) + " --help"
                                                       : std::string(kProgram) + " " + problem.command() + " --help";
    errors << kProgram << ": " << problem.what() << " (see " << help << ")\n";
    return ImgToolExit::kUsage;
}

}  // namespace

int runImgTool(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& errors,
               bool outIsTerminal) {
    ImgToolRequest request;
    try {
        // Only ImgToolUsageError is caught here, and it gives exit 2.
        request = parseImgToolCommandLine(arguments);
    } catch (const ImgToolUsageError& problem) {
        return usageProblem(problem, errors);
    }
    try {
        if (request.command == ImgToolCommand::Help) {
            out << imgToolHelp(request.helpFor);
        } else if (request.command == ImgToolCommand::Version) {
            out << kProgram << " " << TAMBRI_VERSION << '\n';
        } else {
            request.run(request, ImgToolStreams{out, errors, outIsTerminal});
        }
        // Flushing and then testing the stream turns a failed write of the results into exit 1
        // instead of 0.
        out.flush();
        if (!out) throw std::runtime_error("cannot write to standard output");
        return ImgToolExit::kDone;
    } catch (const std::exception& problem) {
        errors << kProgram << ": " << problem.what() << '\n';
        return ImgToolExit::kFailed;
    }
}

}  // namespace tambri
