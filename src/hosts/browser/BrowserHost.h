#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "hosts/browser/BrowserKeys.h"
#include "hosts/browser/CanvasScreen.h"
#include "hosts/browser/FolderFiles.h"
#include "hosts/interactive/InteractiveHost.h"

namespace tambri {

// The PC in a web page: the screen on the page's canvas, keys from the browser's key events,
// tones through WebAudio, the files of a folder the browser keeps. The program's blocking
// waits become Asyncify sleeps (see Page.h): the page has its turn until a key comes, and the
// program goes on where it waited, exceptions and all.
class BrowserHost final : public InteractiveHost {
public:
    explicit BrowserHost(std::filesystem::path folder);

    void play(std::string_view music, std::span<const Tone> tones, bool foreground) override;
    void beep() override;
    void coloursApplied(int background, int palette) override;
    void fileOpened(FileAccess access, std::string_view name) override;

    // From the page, at any time, also while the program sleeps.

    // A key pressed on the screen; returns what the page is to make of it.
    PageKey::Action keyPressed(const BrowserKeyPress& press);
    // The canvas's size in device pixels.
    void resized(int width, int height);
    void setShape(PixelShape shape);
    // Downloads the screen as the window's Ctrl+F5 writes it.
    void takeScreenshot();
    // The file panel changed the folder: it is stored and listed again.
    void filesChangedByPage();

    // A run has ended: the page says so and the program sleeps until it is asked to start
    // again.
    void showEnd(bool failure, std::string_view report);
    void restart();

    FolderFiles& folder() { return folder_; }

private:
    double clock_ms() const override;
    void rest(int timeout_ms) override;
    void showPicture(const RgbImage& picture, Rgb border) override;
    void showArea(const RgbImage& picture, const PictureArea& area) override;
    // Stores the folder if a file the PC sees has changed since it was last stored.
    void settle() override;

    FolderFiles folder_;
    std::string folderState_;
    CanvasScreen screen_;
    Rgb border_;
    bool restartAsked_ = false;
    double soundEnd_ms_ = 0;
};

}  // namespace tambri
