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
    // How long the cursor blinks while the program waits for a key and none comes. Then it
    // stays lit until the next key or press, as a desktop's text fields do: every blink costs
    // the browser a new frame of the page, and a page left waiting should cost nothing.
    static constexpr int kBlinkingAfterInput_ms = 10000;

    explicit BrowserHost(std::filesystem::path folder);

    void play(std::string_view music, std::span<const Tone> tones, bool foreground) override;
    void beep() override;
    void coloursApplied(int background, int palette) override;
    void fileOpened(FileAccess access, std::string_view name) override;

    // From the page, at any time, also while the program sleeps.

    // A key pressed on the screen; returns what the page is to make of it.
    PageKey::Action keyPressed(const BrowserKeyPress& press);
    // A press of the pointer (a click, a tap) at pixel (x, y) of the canvas; one outside the
    // picture is nothing.
    void pointerPressed(int x, int y);
    // The canvas's size in device pixels.
    void resized(int width, int height);
    void setShape(PixelShape shape);
    // Downloads the screen as the window's Ctrl+F5 writes it.
    void takeScreenshot();
    // The file panel changed the folder: it is stored and listed again.
    void filesChangedByPage();

    // Whether closing the page now could lose work: something was typed or pressed since the
    // program last wrote a file (or since the run began), and the program is not back at its
    // main menu, where nothing is under way.
    bool workUnderWay() const;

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
    bool ended_ = false;
    bool inputSinceWrite_ = false;
    double lastInput_ms_ = 0;
    double lastShown_ms_ = 0;
    double soundEnd_ms_ = 0;
};

}  // namespace tambri
