#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "pc/EmulatedPc.h"
#include "picture/Rendering.h"
#include "picture/SharpScaler.h"
#include "platform/Failure.h"
#include "program/EndingReport.h"
#include "support/FakeHost.h"
#include "support/ProgramProcess.h"
#include "support/ReadPng.h"
#include "support/Sanitizers.h"
#include "support/TempDirectory.h"
#include "support/XScreen.h"

// The program in its real window, on a virtual X server, typed at with real key events: what
// a person at the keyboard would do, checked against the headless run of the same keys.

namespace tambri {
namespace {

using namespace std::chrono_literals;
using testing::ProcessOptions;
using testing::ProcessResult;
using testing::ProgramProcess;

ProcessOptions serverOptions(const std::filesystem::path& xvfb) {
    ProcessOptions options;
    options.program = xvfb;
    // The display's number comes on standard output once the server is ready.
    options.arguments = {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"};
    return options;
}

// Xvfb on a display number it picks itself, so that tests running side by side never meet.
class VirtualDisplay {
public:
    explicit VirtualDisplay(const std::filesystem::path& xvfb) : server_(serverOptions(xvfb)) {
        if (const std::optional<std::string> number = server_.readOutputLine(10s); number && !number->empty()) {
            name_ = ":" + *number;
        }
    }

    // Empty when the server did not start.
    const std::string& name() const { return name_; }

    // The server goes, as when it is killed or the connection to it breaks.
    void kill() { server_.kill(); }

private:
    ProgramProcess server_;
    std::string name_;
};

using testing::readPng;

// What the program says first when started with --scale 2, as startProgram starts it.
const std::string kScaleNote =
    "tambri: --scale 2 would drop pixel columns of 80-column text; the picture is 640x480, the smallest that keeps "
    "every column\n";

// The screenshot's names are claimed empty before the pictures are renamed over them, the
// large one last: once it has bytes, both are whole.
bool waitForFilled(const std::filesystem::path& path, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    std::error_code error;
    while (std::filesystem::file_size(path, error) == 0 || error) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(50ms);
    }
    return true;
}

class WindowOnXTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::optional<std::filesystem::path> xvfb = testing::findOnPath("Xvfb");
        xdotool_ = testing::findOnPath("xdotool");
        if (!xvfb || !xdotool_) GTEST_SKIP() << "needs Xvfb and xdotool";
        display_.emplace(*xvfb);
        ASSERT_FALSE(display_->name().empty()) << "Xvfb did not start";
    }

    // Starts the program in its window, in the test's directory; `adjust` may change how.
    void startProgram(std::vector<std::string> moreArguments = {},
                      const std::function<void(ProcessOptions&)>& adjust = {}) {
        ProcessOptions options;
        options.arguments = moreArguments.empty() || moreArguments[0] != "--scale"
                                ? std::vector<std::string>{"--scale", "2"}
                                : std::vector<std::string>{};
        options.arguments.insert(options.arguments.end(), moreArguments.begin(), moreArguments.end());
        options.directory = directory_.path();
        options.environment = {"DISPLAY=" + display_->name(),
                               "SDL_AUDIODRIVER=dummy",  // heard by nobody, timed all the same
                               testing::windowLeakOptions()};
        options.environmentRemoved = {"SDL_VIDEODRIVER"};
        if (adjust) adjust(options);
        program_.emplace(options);
    }

    // Starts the program afresh in the authoring setup with "ZORUZA.INI" open: drive C, colour
    // 1, Enter, Y write its two lines, and the program waits for the text of function key 1, of
    // which "ab" is typed. False if the keys could not be typed or the program is not running.
    bool startWritingTheAuthoringSettings() {
        std::filesystem::remove(directory_.path() / "ZORUZA.INI");
        startProgram();
        if (!typeInWindow({"3", "Return", "Return", "1", "Return", "Return", "y", "a", "b"})) return false;
        std::this_thread::sleep_for(300ms);
        return program_->running();
    }

    // Runs xdotool on the virtual display; false if it failed or hung.
    bool xdotool(std::vector<std::string> arguments) {
        ProcessOptions options;
        options.program = *xdotool_;
        options.arguments = std::move(arguments);
        options.environment = {"DISPLAY=" + display_->name()};
        options.timeLimit = 30s;
        return testing::runProgram(options).succeeded();
    }

    // What a headless run of `keys` (key notation) ends with, at the mode's own resolution.
    std::optional<RgbImage> headlessPicture(const std::string& keys) {
        directory_.write("keys.txt", keys);
        ProcessOptions headless;
        headless.arguments = {"--headless", "--keys", "keys.txt", "--png", "headless.png"};
        headless.directory = directory_.path();
        const ProcessResult run = testing::runProgram(headless);
        std::optional<RgbImage> picture = readPng(directory_.path() / "headless.png");
        std::filesystem::remove(directory_.path() / "keys.txt");
        std::filesystem::remove(directory_.path() / "headless.png");
        if (run.exitStatus != 0) return std::nullopt;
        return picture;
    }

    // What xdotool writes on standard output for `arguments`.
    std::string xdotoolOutput(std::vector<std::string> arguments) {
        ProcessOptions options;
        options.program = *xdotool_;
        options.arguments = std::move(arguments);
        options.environment = {"DISPLAY=" + display_->name()};
        options.timeLimit = 30s;
        return testing::runProgram(options).output;
    }

    // The program's window's title, as xdotool reads it, with a line break after it.
    std::string windowTitle() { return xdotoolOutput({"search", "--name", "TAMBRI utilities", "getwindowname"}); }

    // Types the keys (xdotool's names) into the program's window.
    bool typeInWindow(const std::vector<std::string>& keys) {
        std::vector<std::string> typing = {"search",
                                           "--sync",
                                           "--onlyvisible",
                                           "--name",
                                           "TAMBRI utilities",
                                           "windowfocus",
                                           "--sync",
                                           "key",
                                           "--delay",
                                           "40"};
        typing.insert(typing.end(), keys.begin(), keys.end());
        return xdotool(typing);
    }

    // Presses the first mouse button at (x, y) of the program's window.
    bool clickInWindow(int x, int y) {
        return xdotool({"search",
                        "--sync",
                        "--onlyvisible",
                        "--name",
                        "TAMBRI utilities",
                        "mousemove",
                        "--window",
                        "%1",
                        std::to_string(x),
                        std::to_string(y),
                        "click",
                        "1"});
    }

    // Takes screenshots with Ctrl+F5, half a second apart, until one equals `expected` (the
    // program may still be at its keys); false if none does, or if one is missing or its
    // 1600x1200 companion is not that size.
    bool windowShows(const RgbImage& expected) {
        for (int number = 1; number <= 10; ++number) {
            std::this_thread::sleep_for(500ms);
            if (!xdotool({"key", "ctrl+F5"})) return false;
            char name[32];
            std::snprintf(name, sizeof name, "tambri-%04d", number);
            const std::filesystem::path native = directory_.path() / (std::string(name) + ".png");
            const std::filesystem::path monitor = directory_.path() / (std::string(name) + "-1600x1200.png");
            if (!waitForFilled(monitor, 10s)) return false;
            const std::optional<RgbImage> shot = readPng(native);
            const std::optional<RgbImage> large = readPng(monitor);
            if (!shot || !large || large->width != 1600 || large->height != 1200) return false;
            if (shot->width == expected.width && shot->height == expected.height && shot->rgb == expected.rgb) {
                return true;
            }
        }
        return false;
    }

    testing::TempDirectory directory_;
    std::optional<std::filesystem::path> xdotool_;
    std::optional<VirtualDisplay> display_;
    std::optional<ProgramProcess> program_;
};

TEST_F(WindowOnXTest, ScreenshotOfKeysTypedInTheWindowMatchesTheHeadlessRun) {
    directory_.write("keys.txt", "1\nn\n10\n8\n3{Right}2{Right}1{Down}3{F1}{F2}");
    ProcessOptions headless;
    headless.arguments = {"--headless", "--keys", "keys.txt", "--png", "headless.png"};
    headless.directory = directory_.path();
    const ProcessResult headlessRun = testing::runProgram(headless);
    ASSERT_EQ(headlessRun.exitStatus, 0) << headlessRun.errors;
    const std::optional<RgbImage> expected = readPng(directory_.path() / "headless.png");
    ASSERT_TRUE(expected);
    ASSERT_EQ(expected->width, 320);

    startProgram();
    // Into the image maker: a new image 10 by 8, three cells painted, background and palette
    // changed with F1 and F2. Alt+Enter twice while the width is typed: had the Enter reached
    // the program, the width would be 1.
    ASSERT_TRUE(
        typeInWindow({"1", "Return", "n", "Return", "1", "alt+Return", "alt+Return", "0",  "Return", "8", "Return",
                      "3", "Right",  "2", "Right",  "1", "Down",       "3",          "F1", "F2"}));
    // The program may still be at the keys (F1 and F2 each sound for an eighth of a second);
    // keys that went astray never get to the picture.
    EXPECT_TRUE(windowShows(*expected)) << "the window's screenshot never matched the headless picture";

    // SIGTERM ends the program at once, with the status a shell gives a process SIGTERM ended.
    program_->signal(SIGTERM);
    const ProcessResult ended = program_->finish(5s);
    EXPECT_FALSE(ended.hung) << "still running 5 seconds after SIGTERM";
    EXPECT_EQ(ended.exitStatus, 128 + SIGTERM) << ended.errors;
}

// However the program is ended while the authoring setup waits for the function keys' texts,
// "ZORUZA.INI" keeps the two lines written so far, and no temporary is left, then or before. A
// signal gives the shell's status for it (128 + its number); a window another program destroys
// counts as closed.
TEST_F(WindowOnXTest, WhateverEndsTheProgramTheSettingsFileKeepsItsLinesAndNoTemporaryStays) {
    enum class Ending { Signal, ServerKilled, WindowDestroyed };
    struct Case {
        const char* name;
        Ending ending;
        int signal;
        int exitStatus;
        std::string errors;  // after the note on --scale 2
    };
    const Case cases[] = {
        {"SIGTERM", Ending::Signal, SIGTERM, 143, ""},
        {"SIGINT", Ending::Signal, SIGINT, 130, ""},
        {"SIGHUP", Ending::Signal, SIGHUP, 129, ""},
        {"the X server killed", Ending::ServerKilled, 0, 1, "tambri: the display went away; the program has ended\n"},
        {"the window destroyed by another program", Ending::WindowDestroyed, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!display_ || display_->name().empty()) {
            display_.emplace(*testing::findOnPath("Xvfb"));
            ASSERT_FALSE(display_->name().empty()) << "Xvfb did not start";
        }
        ASSERT_TRUE(startWritingTheAuthoringSettings());
        EXPECT_EQ(directory_.names(), (std::vector<std::string>{}))
            << "a temporary can be seen while the file is written";

        switch (c.ending) {
        case Ending::Signal:
            program_->signal(c.signal);
            break;
        case Ending::ServerKilled:
            display_->kill();
            display_.reset();
            break;
        case Ending::WindowDestroyed:
            ASSERT_TRUE(xdotool({"search", "--name", "TAMBRI utilities", "windowclose"}));
            break;
        }
        const ProcessResult ended = program_->finish(10s);
        EXPECT_FALSE(ended.hung);
        EXPECT_EQ(ended.exitStatus, c.exitStatus) << ended.errors;
        EXPECT_EQ(ended.errors, kScaleNote + c.errors);
        EXPECT_EQ(directory_.read("ZORUZA.INI"), "C\r\n 7 , 0 \r\n");
        EXPECT_EQ(directory_.names(), (std::vector<std::string>{"ZORUZA.INI"}));
        program_.reset();
    }
}

// At the end of a desktop session the program gets SIGTERM as its X server goes, the two in
// either order and as close together as may be. Whichever comes first ends the program (status
// 143 for SIGTERM, 1 for the server), never a crash; the settings file being written keeps its
// two lines and nothing else is left beside it.
TEST_F(WindowOnXTest, SigtermAndTheServerGoingTogetherNeverCrashAndTheFileKeepsItsLines) {
    const std::string displayGone = "tambri: the display went away; the program has ended\n";
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        if (!display_) {
            display_.emplace(*testing::findOnPath("Xvfb"));
            ASSERT_FALSE(display_->name().empty()) << "Xvfb did not start";
        }
        ASSERT_TRUE(startWritingTheAuthoringSettings());

        // The signal first in even rounds, the server's end in odd ones; the other 0 to 9 ms after.
        const auto gap = std::chrono::milliseconds(round / 2);
        if (round % 2 == 0) {
            program_->signal(SIGTERM);
            std::this_thread::sleep_for(gap);
            display_->kill();
        } else {
            display_->kill();
            std::this_thread::sleep_for(gap);
            program_->signal(SIGTERM);
        }
        const ProcessResult ended = program_->finish(10s);
        display_.reset();
        EXPECT_FALSE(ended.hung);
        EXPECT_EQ(ended.signal, 0) << "the program died of a signal\n" << ended.errors;
        if (ended.exitStatus == 1) {
            EXPECT_EQ(ended.errors, kScaleNote + displayGone);
        } else {
            EXPECT_EQ(ended.exitStatus, 128 + SIGTERM);
            EXPECT_EQ(ended.errors, kScaleNote);
        }
        EXPECT_EQ(directory_.read("ZORUZA.INI"), "C\r\n 7 , 0 \r\n");
        EXPECT_EQ(directory_.names(), (std::vector<std::string>{"ZORUZA.INI"}));
        program_.reset();
    }
}

// A --scale too small to keep every pixel column, or too large for the 1280 by 1024 screen, is
// said on standard error and replaced by one that works; a screenshot's two files show in the
// title.
TEST_F(WindowOnXTest, AScaleThatCannotBeKeptIsSaidAndReplacedAndAScreenshotShowsInTheTitle) {
    struct Case {
        const char* scale;
        std::string note;
        std::string geometry;
    };
    const Case cases[] = {
        {"1",
         "tambri: --scale 1 would drop pixel columns of 80-column text; the picture is 640x480, the smallest that "
         "keeps every column\n",
         "678x518"},
        {"8",
         "tambri: --scale 8 makes a 2261x1728 window, larger than the screen's 1280x1024; using --scale 4\n",
         "1131x864"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("--scale ") + c.scale);
        startProgram({"--scale", c.scale});
        const std::string geometry =
            xdotoolOutput({"search", "--sync", "--name", "TAMBRI utilities", "getwindowgeometry"});
        EXPECT_NE(geometry.find("Geometry: " + c.geometry + "\n"), std::string::npos) << geometry;

        ASSERT_TRUE(typeInWindow({"ctrl+F5"}));
        ASSERT_TRUE(waitForFilled(directory_.path() / "tambri-0001-1600x1200.png", 10s));
        std::this_thread::sleep_for(200ms);
        EXPECT_EQ(windowTitle(),
                  "TAMBRI utilities: screenshot tambri-0001.png and tambri-0001-1600x1200.png written\n");

        program_->signal(SIGTERM);
        const ProcessResult ended = program_->finish(10s);
        EXPECT_EQ(ended.errors.substr(0, c.note.size()), c.note);
        program_.reset();
        std::filesystem::remove(directory_.path() / "tambri-0001.png");
        std::filesystem::remove(directory_.path() / "tambri-0001-1600x1200.png");
    }
}

// The cursor blinks where the program reads its answer, and a blink redraws nothing else: at the
// menu's "CHOOSE :" (row 17, column 9) the underline comes and goes, in the colour of the cell's
// attribute (light grey: the cell was cleared before the menu's colours were set), and the text
// beside it stays.
TEST_F(WindowOnXTest, TheCursorBlinksInItsCellAndNothingElseChanges) {
    startProgram();
    ProcessOptions options;
    options.program = *xdotool_;
    options.arguments = {"search", "--sync", "--onlyvisible", "--name", "TAMBRI utilities", "getwindowgeometry"};
    options.environment = {"DISPLAY=" + display_->name()};
    const std::string geometry = testing::runProgram(options).output;
    int left = 0;
    int top = 0;
    ASSERT_EQ(std::sscanf(geometry.substr(geometry.find("Position: ")).c_str(), "Position: %d,%d", &left, &top), 2)
        << geometry;
    std::this_thread::sleep_for(1s);
    // The smallest window: a 640 by 480 picture with 19 rows of border, 2.4 rows a text line.
    // The underline is the cell's lines 6 and 7, text line 134 and 135; column 9 is x 64 to 71.
    const int underlineX = left + 19 + 66;
    const int underlineY = top + 19 + 323;  // line 134.6
    const int textX = left + 19 + 8;        // the "H" of "CHOOSE", column 2
    const int textY = top + 19 + 16 * 8 * 12 / 5 + 8;
    const Rgb lightGrey{0xAA, 0xAA, 0xAA};
    bool on = false;
    bool off = false;
    const std::optional<Rgb> text = testing::screenPixel(display_->name(), textX, textY);
    for (int look = 0; look < 16; ++look) {
        const std::optional<Rgb> underline = testing::screenPixel(display_->name(), underlineX, underlineY);
        ASSERT_TRUE(underline);
        on = on || *underline == lightGrey;
        off = off || *underline == Rgb{};
        EXPECT_EQ(testing::screenPixel(display_->name(), textX, textY), text);
        std::this_thread::sleep_for(90ms);
    }
    EXPECT_TRUE(on) << "the underline never showed";
    EXPECT_TRUE(off) << "the underline never went";
}

// On a bare X server no window manager makes the window fullscreen: the program covers the
// screen with it itself, and Alt+Enter gives it back its earlier size.
TEST_F(WindowOnXTest, FullscreenFillsTheScreenWithoutAWindowManager) {
    startProgram({"--fullscreen"});
    const auto geometry = [this] {
        ProcessOptions options;
        options.program = *xdotool_;
        options.arguments = {"search", "--sync", "--name", "TAMBRI utilities", "getwindowgeometry"};
        options.environment = {"DISPLAY=" + display_->name()};
        options.timeLimit = 30s;
        const std::string output = testing::runProgram(options).output;
        const std::size_t at = output.find("Geometry: ");
        return at == std::string::npos ? output : output.substr(at + 10, output.find('\n', at) - at - 10);
    };
    // The image maker's editing screen on a blue background, whose border is blue too.
    ASSERT_TRUE(typeInWindow({"1", "Return", "n", "Return", "1", "0", "Return", "8", "Return", "F1"}));
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(geometry(), "1280x1024");
    const Rgb blue{0x00, 0x00, 0xAA};
    EXPECT_EQ(testing::screenPixel(display_->name(), 1275, 1020), blue) << "the screen's corner is not the border";
    EXPECT_EQ(testing::screenPixel(display_->name(), 2, 2), blue);

    ASSERT_TRUE(typeInWindow({"alt+Return"}));
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(geometry(), "678x518") << "not back at the size it opened with";
    ASSERT_TRUE(typeInWindow({"alt+Return"}));
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(geometry(), "1280x1024");
    ASSERT_TRUE(program_->running());
}

// A failure that ends the program (here the editor setup meets a folder named TMB.INI) stays on
// the window's screen as a report until a key is pressed; then the program ends as it always
// did, with status 1 and the report line on standard error.
TEST_F(WindowOnXTest, AFailureThatEndsTheProgramIsShownInTheWindowUntilAKey) {
    std::filesystem::create_directory(directory_.path() / "TMB.INI");
    testing::FakeHost reportHost;
    EmulatedPc reportPc(reportHost, directory_.path());
    showEndingReport(reportPc,
                     Failure(FailureCode::PathFileAccessError, "cannot create TMB.INI: Is a directory"),
                     "Press any key to close the window.");
    EXPECT_EQ(reportPc.display().text.rowCharacters(10).substr(0, 62),
              "The program has ended with failure 75: path/file access error.");
    RgbImage expected;
    renderDisplay(reportPc.display(), expected);

    startProgram();
    ASSERT_TRUE(
        typeInWindow({"2", "Return", "Return", "Return", "Return", "y", "1", "Return", "2", "Return", "Return"}));
    EXPECT_TRUE(windowShows(expected)) << "the window never showed the report";
    ASSERT_TRUE(program_->running()) << "the program ended before a key was pressed";

    // xdotool itself may then fail: the window is gone before it has let go of the key.
    typeInWindow({"space"});
    const ProcessResult ended = program_->finish(10s);
    EXPECT_FALSE(ended.hung);
    EXPECT_EQ(ended.exitStatus, 1);
    EXPECT_NE(ended.errors.find("tambri: failure 75: cannot create TMB.INI: Is a directory\n"), std::string::npos)
        << ended.errors;
}

// Without a sound card nothing is said while no tone has been asked for (the sound system is
// not even started); at the first tone one line says that tones are silent, and the program
// goes on as before.
TEST_F(WindowOnXTest, WithoutASoundDeviceOneLineSaysSoAtTheFirstTone) {
    if (std::filesystem::exists("/dev/snd")) GTEST_SKIP() << "this machine has a sound card";
    startProgram({}, [](ProcessOptions& options) {
        std::erase_if(options.environment,
                      [](const std::string& entry) { return entry.starts_with("SDL_AUDIODRIVER="); });
        options.environment.emplace_back("SDL_AUDIODRIVER=alsa");
    });
    // Into the image maker, where F1 sounds a tone as it changes the background.
    ASSERT_TRUE(typeInWindow({"1", "Return", "n", "Return", "1", "0", "Return", "8", "Return"}));
    std::this_thread::sleep_for(1s);
    EXPECT_EQ(program_->errorsSoFar(), kScaleNote) << "something was said before the first tone";
    ASSERT_TRUE(typeInWindow({"F1"}));
    std::this_thread::sleep_for(500ms);
    ASSERT_TRUE(typeInWindow({"F1"}));
    std::this_thread::sleep_for(500ms);
    ASSERT_TRUE(program_->running());

    program_->signal(SIGTERM);
    const ProcessResult ended = program_->finish(10s);
    EXPECT_EQ(ended.exitStatus, 128 + SIGTERM);
    const std::string start = kScaleNote + "tambri: no sound device (";
    EXPECT_EQ(ended.errors.substr(0, start.size()), start) << ended.errors;
    EXPECT_TRUE(ended.errors.ends_with("); tones are silent\n")) << ended.errors;
    EXPECT_EQ(std::count(ended.errors.begin(), ended.errors.end(), '\n'), 2) << ended.errors;
}

// In a folder the user may not write to, Ctrl+F5 writes nothing and the window's title says
// why, as it says what was written when it can be.
TEST_F(WindowOnXTest, AScreenshotThatCannotBeWrittenSaysWhyInTheTitle) {
    const std::string failure = "no screenshot: cannot write tambri-0001.png: Permission denied";
    ASSERT_EQ(::chmod(directory_.path().c_str(), 0555), 0);
    // As root the folder's rights would not hold: the program then runs as "nobody".
    startProgram({}, [](ProcessOptions& options) { options.unprivileged = true; });
    std::this_thread::sleep_for(500ms);
    if (!program_->running() && program_->finish().exitStatus == 125) GTEST_SKIP() << "cannot run as another user";
    ASSERT_TRUE(typeInWindow({"ctrl+F5"}));
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(windowTitle(), "TAMBRI utilities: " + failure + "\n");
    EXPECT_EQ(directory_.names(), (std::vector<std::string>{}));

    program_->signal(SIGTERM);
    const ProcessResult ended = program_->finish(10s);
    EXPECT_EQ(ended.exitStatus, 128 + SIGTERM);
    EXPECT_EQ(ended.errors, kScaleNote + "tambri: " + failure + "\n");
    ::chmod(directory_.path().c_str(), 0700);
}

// Without a window manager nothing keeps the window at its smallest size. Made 300 by 200, it
// keeps the smallest picture (640 by 480) and shows its top left, so that no pixel column of
// 80-column text is dropped: "TAMBRI" on the title screen stays whole.
TEST_F(WindowOnXTest, AWindowMadeSmallerThanItsSmallestSizeCutsThePictureOffAndDropsNoColumn) {
    const std::optional<RgbImage> menu = headlessPicture("");
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->width, 640);
    const RgbImage smallest = scaledSharp(*menu, 640, 480);
    RgbImage expected;
    expected.width = 300;
    expected.height = 200;
    for (int row = 0; row < expected.height; ++row) {
        const auto start = smallest.rgb.begin() + static_cast<std::ptrdiff_t>(row) * smallest.width * 3;
        expected.rgb.insert(expected.rgb.end(), start, start + expected.width * 3);
    }

    startProgram();
    const std::string window = xdotoolOutput({"search", "--sync", "--onlyvisible", "--name", "TAMBRI utilities"});
    ASSERT_FALSE(window.empty());
    ASSERT_TRUE(xdotool({"windowsize", window.substr(0, window.find('\n')), "300", "200"}));
    const std::string geometry = xdotoolOutput({"search", "--name", "TAMBRI utilities", "getwindowgeometry"});
    ASSERT_NE(geometry.find("Geometry: 300x200\n"), std::string::npos) << geometry;
    int left = 0;
    int top = 0;
    ASSERT_EQ(std::sscanf(geometry.substr(geometry.find("Position: ")).c_str(), "Position: %d,%d", &left, &top), 2)
        << geometry;

    std::optional<RgbImage> shown;
    for (int look = 0; look < 20 && !(shown && shown->rgb == expected.rgb); ++look) {
        std::this_thread::sleep_for(100ms);
        shown = testing::screenArea(display_->name(), left, top, expected.width, expected.height);
    }
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->rgb == expected.rgb) << "the window does not show the smallest picture's top left";
    ASSERT_TRUE(program_->running());
}

// Alt with a letter is an extended key on the PC, with no character, and the menu has no use
// for it: Alt+D and Alt+Shift+E put nothing on the menu's line, and the 4 typed after them
// stands there alone.
TEST_F(WindowOnXTest, AltWithALetterTypesNothingAtTheMenu) {
    const std::optional<RgbImage> expected = headlessPicture("4");
    ASSERT_TRUE(expected);
    startProgram();
    ASSERT_TRUE(typeInWindow({"alt+d", "alt+shift+e", "4"}));
    EXPECT_TRUE(windowShows(*expected)) << "the menu's line is not \"4\" alone";
}

// A click on a cell of the image maker's grid moves the cursor there: the window shows what a
// headless run that goes there with the arrow keys shows.
TEST_F(WindowOnXTest, AClickOnAGridCellMovesTheCursorThere) {
    directory_.write("keys.txt", "1\nn40\n30\n3{End}{PgDn}");
    ProcessOptions headless;
    headless.arguments = {"--headless", "--keys", "keys.txt", "--png", "headless.png"};
    headless.directory = directory_.path();
    ASSERT_EQ(testing::runProgram(headless).exitStatus, 0);
    const std::optional<RgbImage> expected = readPng(directory_.path() / "headless.png");
    ASSERT_TRUE(expected);

    startProgram();
    ASSERT_TRUE(typeInWindow({"1", "Return", "n", "4", "0", "Return", "3", "0", "Return", "3"}));
    std::this_thread::sleep_for(300ms);
    // The smallest window: the 320 by 200 picture at (19, 19), 2 pixels wide and 2.4 high a PC
    // pixel. Cell (39, 29) is centred on PC pixel (238, 178); a click on the border first does
    // nothing.
    ASSERT_TRUE(clickInWindow(5, 5));
    ASSERT_TRUE(clickInWindow(19 + 238 * 2 + 1, 19 + 178 * 12 / 5 + 1));
    EXPECT_TRUE(windowShows(*expected)) << "the window never showed the cursor in the clicked cell";
}

// Started as the desktop's menu starts it, the program works in TAMBRI in the home folder, made
// at the first start, and the title names it; a folder that cannot be made is said in the window
// until a key, and the program ends with status 1 and the same line on standard error.
TEST_F(WindowOnXTest, TheDesktopsFolderIsMadeAndNamedAndOneThatCannotBeIsSaid) {
    const std::filesystem::path home = directory_.path() / "home";
    std::filesystem::create_directory(home);
    startProgram({"--desktop"},
                 [&home](ProcessOptions& options) { options.environment.push_back("HOME=" + home.string()); });
    ASSERT_TRUE(typeInWindow({"ctrl+F5"}));
    ASSERT_TRUE(waitForFilled(home / "TAMBRI" / "tambri-0001-1600x1200.png", 10s));
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(windowTitle(),
              "TAMBRI utilities (~/TAMBRI): screenshot tambri-0001.png and tambri-0001-1600x1200.png written\n");
    program_->signal(SIGTERM);
    program_->finish(10s);
    program_.reset();

    directory_.write("in-the-way", "");
    testing::FakeHost reportHost;
    EmulatedPc reportPc(reportHost, directory_.path());
    const std::string problem = "cannot enter the folder in-the-way: Not a directory";
    showReport(reportPc,
               "The program cannot start: its folder cannot be used.",
               problem,
               "Press any key to close the window.");
    RgbImage expected;
    renderDisplay(reportPc.display(), expected);

    startProgram({"--folder", "in-the-way"});
    EXPECT_TRUE(windowShows(expected)) << "the window never showed why the folder cannot be used";
    ASSERT_TRUE(program_->running());
    typeInWindow({"space"});
    const ProcessResult ended = program_->finish(10s);
    EXPECT_EQ(ended.exitStatus, 1);
    EXPECT_NE(ended.errors.find("tambri: " + problem + "\n"), std::string::npos) << ended.errors;
}

}  // namespace
}  // namespace tambri
