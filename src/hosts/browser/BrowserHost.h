#pragma once

#include <deque>
#include <filesystem>
#include <string>
#include <string_view>

#include "hosts/browser/BrowserKeys.h"
#include "hosts/browser/CanvasScreen.h"
#include "hosts/browser/FolderFiles.h"
#include "pc/Host.h"
#include "picture/Rendering.h"
#include "picture/ShownScreen.h"

namespace tambri {

// The PC in a web page: the screen on the page's canvas, keys from the browser's key events,
// tones through WebAudio, the files of a folder the browser keeps. The program's blocking
// waits become Asyncify sleeps (see Page.h): the page has its turn until a key comes, and the
// program goes on where it waited, exceptions and all.
class BrowserHost final : public Host {
public:
    explicit BrowserHost(std::filesystem::path folder);

    void attach(const DisplayState& display) override;
    void detach() override;
    KeyText waitKey() override;
    KeyText pollKey() override;
    void play(std::string_view music, std::span<const Tone> tones, bool foreground) override;
    void beep() override;
    void pause(int duration_ms) override;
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

    const DisplayState* display() const { return display_; }
    bool waitingForKey() const { return sleepingForKey_ && keys_.empty(); }
    FolderFiles& folder() { return folder_; }

private:
    void present(bool afresh);
    bool cursorShown() const;
    int msToNextBlink() const;
    // Sleeps, showing the screen and taking keys, until the page's clock reaches `end_ms`.
    void stayResponsiveUntil(double end_ms);
    // Stores the folder if a file the PC sees has changed since it was last stored.
    void storeChangedFiles();
    KeyText takeKey();

    FolderFiles folder_;
    std::string folderState_;
    CanvasScreen screen_;
    const DisplayState* display_ = nullptr;
    ShownScreen shown_;
    std::deque<KeyText> keys_;
    bool sleepingForKey_ = false;
    bool restartAsked_ = false;
    double soundEnd_ms_ = 0;
};

}  // namespace tambri
