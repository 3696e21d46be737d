// The program in a web page: main() runs the program on the emulated PC with the browser host,
// again and again, and the functions below are what the page (web/page.js) calls.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "hosts/browser/BrowserHost.h"
#include "hosts/browser/FolderArchive.h"
#include "hosts/browser/Page.h"
#include "imgtool/PngConversion.h"
#include "pc/DisplayState.h"
#include "pc/EmulatedPc.h"
#include "program/ProgramRun.h"

namespace {

using namespace tambri;

// The program's current directory, kept in the browser's IndexedDB.
constexpr std::string_view kFolder = "/tambri";
// The name "Download all" gives its zip.
constexpr std::string_view kArchiveName = "tambri-files.zip";

std::optional<BrowserHost> host;
// What a call from the page hands back: text that stays valid until the next such call.
std::string answer;

const char* answered(std::string text) {
    answer = std::move(text);
    return answer.c_str();
}

// Runs a file panel request; its problem, if any, becomes the answer, starting with "!".
template <typename Request>
const char* fileRequest(Request request) {
    try {
        return answered(request());
    } catch (const std::exception& problem) {
        return answered("!" + std::string(problem.what()));
    }
}

// A zip being made or read: a file in memory, outside the folder the PC sees, gone with the
// object. (C's stdio, as minizip's own: C++ streams would make the program a seventh larger.)
struct ScratchZip {
    const std::filesystem::path path = "/tmp/tambri-files.zip";

    ScratchZip() = default;
    explicit ScratchZip(std::string_view bytes) {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        const bool written = file != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
        const bool closed = file != nullptr && std::fclose(file) == 0;
        if (!written || !closed) throw FolderProblem("There is no room to read the zip.");
    }
    ~ScratchZip() {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
    ScratchZip(const ScratchZip&) = delete;
    ScratchZip& operator=(const ScratchZip&) = delete;

    std::string bytes() const {
        std::string read;
        if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
            char buffer[16 * 1024];
            for (std::size_t count; (count = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
                read.append(buffer, count);
            std::fclose(file);
        }
        return read;
    }
};

ScreenColours colours(int background, int palette) { return {background & 0x0F, palette & 1}; }

}  // namespace

extern "C" {

// A key pressed on the screen: `key` is KeyboardEvent.key. Returns what the page is to do:
// 0 leave it to the browser, 1 keep it from the browser, 2 keep it and switch fullscreen.
int tambriKey(const char* key, int ctrl, int alt, int meta, int shift) {
    if (!host) return 0;
    const PageKey::Action action = host->keyPressed({key, ctrl != 0, alt != 0, meta != 0, shift != 0});
    switch (action) {
    case PageKey::Action::Browser:
        return 0;
    case PageKey::Action::ToggleFullscreen:
        return 2;
    default:
        return 1;
    }
}

// A press of the pointer (a click, a tap) at a pixel of the canvas.
void tambriPointer(int x, int y) {
    if (host) host->pointerPressed(x, y);
}

// Whether closing the page now could lose work (the page then asks first): 1 or 0.
int tambriWorkUnderWay() { return host && host->workUnderWay() ? 1 : 0; }

void tambriResize(int width, int height) {
    if (host) host->resized(width, height);
}

void tambriSquarePixels(int square) {
    if (host) host->setShape(square != 0 ? PixelShape::Square : PixelShape::Monitor);
}

void tambriScreenshot() {
    if (host) host->takeScreenshot();
}

void tambriRestart() {
    if (host) host->restart();
}

// The files the PC sees, a line each: the name, the size in bytes and the size as the panel
// shows it, apart by tabs.
const char* tambriFiles() {
    std::string lines;
    if (host) {
        for (const FolderEntry& entry : host->folder().list()) {
            lines += entry.name + '\t' + std::to_string(entry.size_bytes) + '\t' +
                     FolderFiles::sizeText(entry.size_bytes) + '\n';
        }
    }
    return answered(std::move(lines));
}

// A size (in bytes, as a JavaScript number) as the panel shows sizes.
const char* tambriSizeText(double size) {
    return answered(FolderFiles::sizeText(static_cast<std::uintmax_t>(std::max(size, 0.0))));
}

// The name an upload of `name` of `size` bytes will be stored under, asked before its bytes
// are read: a file too large or a name DOS refuses is refused here.
const char* tambriUploadName(const char* name, double size) {
    return fileRequest([&] { return FolderFiles::uploadName(name, static_cast<std::uintmax_t>(std::max(size, 0.0))); });
}

// Every file of the folder offered for download in one zip; answers how many.
const char* tambriDownloadAll() {
    return fileRequest([&] {
        if (host->folder().list().empty()) throw FolderProblem("There are no files to download.");
        const ScratchZip zip;
        const std::size_t count = FolderArchive::write(host->folder(), zip.path);
        Page::download(kArchiveName, zip.bytes(), "application/zip");
        return std::to_string(count);
    });
}

// Whether a zip of `size` bytes may be restored, asked before its bytes are read.
const char* tambriRestoreSize(const char* name, double size) {
    return fileRequest([&] {
        FolderArchive::checkSize(name, static_cast<std::uintmax_t>(std::max(size, 0.0)));
        return std::string();
    });
}

// A zip taken back into the folder: checked whole, and with `apply` stored. Answers a line for
// each of its files, the name and "1" where it replaces a file of the folder, "0" where not,
// apart by a tab.
const char* tambriRestore(const char* name, const char* bytes, int size, int apply) {
    return fileRequest([&] {
        const ScratchZip zip(std::string_view(bytes, static_cast<std::size_t>(size)));
        const std::vector<FolderArchive::File> files = FolderArchive::read(zip.path, name, host->folder());
        if (apply != 0) {
            FolderArchive::restore(files, host->folder());
            host->filesChangedByPage();
        }
        std::string lines;
        for (const FolderArchive::File& file : files) lines += file.name + '\t' + (file.replaces ? "1" : "0") + '\n';
        return lines;
    });
}

// Stores an uploaded file; answers the name it got.
const char* tambriStore(const char* name, const char* bytes, int size) {
    return fileRequest([&] {
        std::string stored = host->folder().store(name, std::string_view(bytes, static_cast<std::size_t>(size)));
        host->filesChangedByPage();
        return stored;
    });
}

const char* tambriDelete(const char* name) {
    return fileRequest([&] {
        host->folder().remove(name);
        host->filesChangedByPage();
        return std::string(name);
    });
}

// A PNG made into an ".IMG" file in the folder; answers its name.
const char* tambriPngToImage(const char* name, const char* bytes, int size, int background, int palette, int nearest) {
    return fileRequest([&] {
        std::string stored =
            host->folder().storeImageFromPng(name,
                                             std::string_view(bytes, static_cast<std::size_t>(size)),
                                             colours(background, palette),
                                             nearest != 0 ? ColourMatching::Nearest : ColourMatching::Exact);
        host->filesChangedByPage();
        return stored;
    });
}

// An ".IMG" file of the folder offered for download as a PNG; answers the PNG's name.
const char* tambriImageToPng(const char* name, int background, int palette, int scale, int aspect) {
    return fileRequest([&] {
        PngLayout layout;
        layout.scale = std::clamp(scale, 1, PngLayout::kLargestScale);
        layout.aspect = aspect != 0;
        const std::string png = host->folder().pngOfImage(name, colours(background, palette), layout);
        std::string pngName = FolderFiles::pngNameFor(name);
        Page::download(pngName, png, "image/png");
        return pngName;
    });
}

// The screen as a headless run's --screen writes it: 25 lines of UTF-8.
const char* tambriScreenText() {
    std::string text;
    if (host && host->display() != nullptr) {
        for (const std::string& row : screenRows(*host->display())) text += row + '\n';
    }
    return answered(std::move(text));
}

// The screen as a headless run's --pixels writes it: in the graphics mode 200 lines of 320
// digits, empty in text.
const char* tambriScreenPixels() {
    const DisplayState* display = host ? host->display() : nullptr;
    return answered(display != nullptr ? pixelDigits(*display) : std::string());
}

// Whether the program waits for a key with none left to take: what it was given is done.
int tambriWaitingForKey() { return host && host->waitingForKey() ? 1 : 0; }

// Where the text cursor is: "row column", or "" when it is hidden.
const char* tambriCursor() {
    const DisplayState* display = host ? host->display() : nullptr;
    if (display == nullptr || !display->cursorVisible) return answered({});
    return answered(std::to_string(display->cursorRow) + ' ' + std::to_string(display->cursorColumn));
}

}  // extern "C"

int main() {
    Page::openStoredFolder(kFolder);
    std::filesystem::current_path(std::filesystem::path(kFolder));
    host.emplace(std::filesystem::path(kFolder));
    Page::started();
    for (;;) {
        const auto pc = std::make_unique<EmulatedPc>(*host, std::filesystem::path(kFolder));
        const RunOutcome outcome = runUntilEnd(*pc, *pc);
        host->showEnd(outcome.reason == EndReason::Failure, outcome.failureReport);
    }
}
