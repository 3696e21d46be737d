#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "pc/EmulatedPc.h"
#include "picture/Rendering.h"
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

    // Starts the program in its window, in the test's directory.
    void startProgram(std::vector<std::string> moreArguments = {}) {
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
        program_.emplace(options);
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

    // SIGTERM reaches SDL as a closed window: the program ends at once, as after a clean end.
    program_->signal(SIGTERM);
    const ProcessResult ended = program_->finish(5s);
    EXPECT_FALSE(ended.hung) << "still running 5 seconds after SIGTERM";
    EXPECT_EQ(ended.exitStatus, 0) << ended.errors;
}

// However the program is ended while the authoring setup waits for the function keys' texts,
// "ZORUZA.INI" keeps the two lines written so far, and no temporary is left, then or before.
TEST_F(WindowOnXTest, WhateverEndsTheProgramTheSettingsFileKeepsItsLinesAndNoTemporaryStays) {
    struct Case {
        const char* name;
        int signal;  // 0: the X server goes
        int exitStatus;
    };
    const Case cases[] = {
        {"SIGTERM", SIGTERM, 0},
        {"SIGINT", SIGINT, 0},
        {"SIGHUP", SIGHUP, 0},
        {"the X server killed", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!display_ || display_->name().empty()) {
            display_.emplace(*testing::findOnPath("Xvfb"));
            ASSERT_FALSE(display_->name().empty()) << "Xvfb did not start";
        }
        std::filesystem::remove(directory_.path() / "ZORUZA.INI");
        startProgram();
        // Drive C, colour 1, Enter, Y: the file is open with its two lines, and the program
        // waits for the text of function key 1, of which "ab" is typed.
        ASSERT_TRUE(typeInWindow({"3", "Return", "Return", "1", "Return", "Return", "y", "a", "b"}));
        std::this_thread::sleep_for(300ms);
        ASSERT_TRUE(program_->running());
        EXPECT_EQ(directory_.names(), (std::vector<std::string>{}))
            << "a temporary can be seen while the file is written";

        if (c.signal != 0) {
            program_->signal(c.signal);
        } else {
            display_->kill();
            display_.reset();
        }
        const ProcessResult ended = program_->finish(10s);
        EXPECT_FALSE(ended.hung);
        EXPECT_EQ(ended.exitStatus, c.exitStatus) << ended.errors;
        EXPECT_EQ(directory_.read("ZORUZA.INI"), "C\r\n 7 , 0 \r\n");
        EXPECT_EQ(directory_.names(), (std::vector<std::string>{"ZORUZA.INI"}));
        program_.reset();
    }
}

// A --scale too small to keep every pixel column, or too large for the 1280 by 1024 screen, is
// said on standard error and replaced by one that works; a screenshot shows in the title.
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
    const auto xdotoolOutput = [this](std::vector<std::string> arguments) {
        ProcessOptions options;
        options.program = *xdotool_;
        options.arguments = std::move(arguments);
        options.environment = {"DISPLAY=" + display_->name()};
        options.timeLimit = 30s;
        return testing::runProgram(options).output;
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
        EXPECT_EQ(xdotoolOutput({"search", "--name", "TAMBRI utilities", "getwindowname"}),
                  "TAMBRI utilities: screenshot tambri-0001.png written\n");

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
                     Failure(FailureCode::PathFileAccessError, "cannot create TMB.INI: path/file access error"));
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
    EXPECT_NE(ended.errors.find("tambri: failure 75: cannot create TMB.INI: path/file access error\n"),
              std::string::npos)
        << ended.errors;
}

}  // namespace
}  // namespace tambri
