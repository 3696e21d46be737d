#include <gtest/gtest.h>
#include <png.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/ReadPng.h"
#include "picture/Rendering.h"
#include "support/Scenario.h"

// The program in its real window, on a virtual X server, typed at with real key events: what
// a person at the keyboard would do, checked against the headless run of the same keys.

namespace tambri {
namespace {

using namespace std::chrono_literals;

bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream directories(path != nullptr ? path : "");
    for (std::string directory; std::getline(directories, directory, ':');) {
        if (!directory.empty() && ::access((directory + "/" + program).c_str(), X_OK) == 0) return true;
    }
    return false;
}

// Waits up to `limit` for a child to end; its exit status, or nullopt if it is still running.
std::optional<int> waitForExit(pid_t child, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    do {
        int status = 0;
        if (::waitpid(child, &status, WNOHANG) == child) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::this_thread::sleep_for(20ms);
    } while (std::chrono::steady_clock::now() < end);
    return std::nullopt;
}

// A child process, ended and reaped when the object goes.
class Child {
public:
    Child() = default;
    explicit Child(pid_t pid) : pid_(pid) {}
    ~Child() { stop(); }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    Child& operator=(Child&& other) noexcept {
        stop();
        std::swap(pid_, other.pid_);
        return *this;
    }

    pid_t pid() const { return pid_; }
    // Its exit status after SIGTERM, or nullopt if it did not end within `limit`.
    std::optional<int> terminate(std::chrono::milliseconds limit) {
        if (pid_ <= 0) return std::nullopt;
        ::kill(pid_, SIGTERM);
        const std::optional<int> status = waitForExit(pid_, limit);
        if (status) pid_ = -1;
        return status;
    }

private:
    void stop() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    pid_t pid_ = -1;
};

// Xvfb on a display number it picks itself, so that tests running side by side never meet.
class VirtualDisplay {
public:
    VirtualDisplay() {
        int fds[2];
        if (::pipe(fds) != 0) return;
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                     static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        server_ = Child(pid);
        std::string number;
        pollfd ready{fds[0], POLLIN, 0};
        while (::poll(&ready, 1, 10000) > 0) {
            char character = 0;
            if (::read(fds[0], &character, 1) != 1 || character == '\n') break;
            number += character;
        }
        ::close(fds[0]);
        if (!number.empty()) name_ = ":" + number;
    }

    // Empty when the server did not start.
    const std::string& name() const { return name_; }

private:
    Child server_;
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
        if (!onPath("Xvfb") || !onPath("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool";
        display_.emplace();
        ASSERT_FALSE(display_->name().empty()) << "Xvfb did not start";
    }

    // Starts the program in its window, in the test's directory.
    void startProgram() {
        directory_.write("lsan-suppressions.txt", "leak:libdbus-1.so\n");
        const pid_t pid = ::fork();
        if (pid == 0) {
            if (::chdir(directory_.path().c_str()) != 0) ::_exit(127);
            ::setenv("DISPLAY", display_->name().c_str(), 1);
            ::setenv("SDL_AUDIODRIVER", "dummy", 1);  // heard by nobody, timed all the same
            ::unsetenv("SDL_VIDEODRIVER");
            // Built with the sanitizers, the program would end with a leak report that is not its
            // own: libdbus, which SDL's X11 video opens, keeps a read buffer to the end.
            const std::string suppressions = (directory_.path() / "lsan-suppressions.txt").string();
            const char* lsan = std::getenv("LSAN_OPTIONS");
            const std::string options =
                (lsan != nullptr && *lsan != '\0' ? std::string(lsan) + ":" : "") + "suppressions=" + suppressions;
            ::setenv("LSAN_OPTIONS", options.c_str(), 1);
            const std::string errors = (directory_.path() / "window-stderr.txt").string();
            if (std::freopen(errors.c_str(), "w", stderr) == nullptr) ::_exit(127);
            ::execl(TAMBRI_EXECUTABLE, TAMBRI_EXECUTABLE, "--scale", "2", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        program_ = Child(pid);
    }

    // Runs xdotool on the virtual display; false if it failed or hung.
    bool xdotool(const std::string& arguments) {
        const std::string command = "DISPLAY=" + display_->name() + " timeout 30 xdotool " + arguments + " >/dev/null";
        return std::system(command.c_str()) == 0;
    }

    testing::TempDirectory directory_;
    std::optional<VirtualDisplay> display_;
    Child program_;
};

TEST_F(WindowOnXTest, ScreenshotOfKeysTypedInTheWindowMatchesTheHeadlessRun) {
    directory_.write("keys.txt", "1\nn\n10\n8\n3{Right}2{Right}1{Down}3{F1}{F2}");
    const std::string headless = "cd '" + directory_.path().string() + "' && '" + TAMBRI_EXECUTABLE +
                                 "' --headless --keys keys.txt --png headless.png 2>/dev/null";
    ASSERT_EQ(std::system(headless.c_str()), 0);
    const std::optional<RgbImage> expected = readPng(directory_.path() / "headless.png");
    ASSERT_TRUE(expected);
    ASSERT_EQ(expected->width, 320);

    startProgram();
    // Into the image maker: a new image 10 by 8, three cells painted, background and palette
    // changed with F1 and F2. Alt+Enter twice while the width is typed: had the Enter reached
    // the program, the width would be 1.
    ASSERT_TRUE(xdotool("search --sync --onlyvisible --name 'TAMBRI utilities' windowfocus --sync "
                        "key --delay 40 1 Return n Return 1 alt+Return alt+Return 0 Return 8 Return "
                        "3 Right 2 Right 1 Down 3 F1 F2"));
    // The program may still be at the keys (F1 and F2 each sound for an eighth of a second),
    // so screenshots are taken until one shows the end; keys that went astray never get there.
    bool matched = false;
    for (int number = 1; number <= 10 && !matched; ++number) {
        std::this_thread::sleep_for(500ms);
        ASSERT_TRUE(xdotool("key ctrl+F5"));
        char name[32];
        std::snprintf(name, sizeof name, "tambri-%04d", number);
        const std::filesystem::path native = directory_.path() / (std::string(name) + ".png");
        const std::filesystem::path monitor = directory_.path() / (std::string(name) + "-1600x1200.png");
        ASSERT_TRUE(waitForFilled(monitor, 10s)) << "no screenshot " << monitor;
        const std::optional<RgbImage> shot = readPng(native);
        const std::optional<RgbImage> large = readPng(monitor);
        ASSERT_TRUE(shot && large);
        EXPECT_EQ(large->width, 1600);
        EXPECT_EQ(large->height, 1200);
        matched = shot->width == expected->width && shot->height == expected->height && shot->rgb == expected->rgb;
    }
    EXPECT_TRUE(matched) << "the window's screenshot never matched the headless picture";

    // SIGTERM reaches SDL as a closed window: the program ends at once, as after a clean end.
    EXPECT_EQ(program_.terminate(5s), 0);
}

}  // namespace
}  // namespace tambri
