// How soon a key pressed in the window changes the window's pixels, as a person at the keyboard
// would see it: the program runs in its real window on a virtual X server (Xvfb); each key is
// pressed through the XTest extension, as a keyboard would, and a small region of the window is
// read back (XGetImage) until it changes. Reports the median and the worst of each kind of key.
//
//   build/tambri_key_latency [PROGRAM] [PRESSES]      (default build/tambri, 50)
//
// Three kinds: a character typed at the menu; an arrow key moving the image maker's cursor; F2
// changing the palette (which first sounds its tone, an eighth of a second, as the program
// orders it: the figure is given with and without that tone).

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// The window at --scale 3: a picture of 800 by 600 with 24 rows of border all round.
constexpr int kBorder = 24;
constexpr double kColumnsPerTextPixel = 800.0 / 640.0;
constexpr double kColumnsPerGraphicsPixel = 800.0 / 320.0;
constexpr int kRowsPerLine = 3;
// F2's tone, "mfo2a16": a sixteenth note at 120 quarter notes a minute.
constexpr double kPaletteTone_ms = 125.0;

struct WindowArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The top six lines of a text cell of 80-column text: where a glyph shows, and where the
// blinking underline cursor (lines 6 and 7) never comes.
WindowArea textCellTop(int row, int column) {
    const int left = kBorder + static_cast<int>((column - 1) * 8 * kColumnsPerTextPixel);
    return {left, kBorder + (row - 1) * 8 * kRowsPerLine, static_cast<int>(8 * kColumnsPerTextPixel), 6 * kRowsPerLine};
}

// Graphics pixels (x1, y1) to (x2, y2) of the 320 by 200 mode, in the window.
WindowArea graphicsArea(int x1, int y1, int x2, int y2) {
    const int left = kBorder + static_cast<int>(x1 * kColumnsPerGraphicsPixel);
    const int right = kBorder + static_cast<int>((x2 + 1) * kColumnsPerGraphicsPixel);
    return {left, kBorder + y1 * kRowsPerLine, right - left, (y2 - y1 + 1) * kRowsPerLine};
}

pid_t spawn(const std::vector<std::string>& arguments, const std::vector<std::string>& extraEnvironment,
            const posix_spawn_file_actions_t* actions) {
    std::vector<std::string> environment = extraEnvironment;
    for (char** entry = environ; *entry != nullptr; ++entry) environment.emplace_back(*entry);
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    envp.reserve(environment.size() + 1);
    for (const std::string& entry : environment) envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], actions, nullptr, argv.data(), envp.data()) != 0) return -1;
    return pid;
}

// Xvfb on a display number of its own choosing; nullopt if it did not start.
std::optional<std::string> startServer(pid_t& server) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    server = spawn({"Xvfb", "-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, {}, &actions);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    std::string number;
    char character = 0;
    while (::read(pipeEnds[0], &character, 1) == 1 && character != '\n') number += character;
    ::close(pipeEnds[0]);
    if (server < 0 || number.empty()) return std::nullopt;
    return ":" + number;
}

Window findWindow(Display* display, Window parent, const char* title) {
    Window root = 0;
    Window parentOfParent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, parent, &root, &parentOfParent, &children, &count) == 0) return 0;
    Window found = 0;
    for (unsigned int index = 0; index < count && found == 0; ++index) {
        char* name = nullptr;
        if (XFetchName(display, children[index], &name) != 0 && name != nullptr) {
            if (std::strstr(name, title) != nullptr) found = children[index];
            XFree(name);
        }
        if (found == 0) found = findWindow(display, children[index], title);
    }
    if (children != nullptr) XFree(children);
    return found;
}

class Session {
public:
    Session(Display* display, Window window) : display_(display), window_(window) {}

    void press(KeySym symbol) {
        const KeyCode code = XKeysymToKeycode(display_, symbol);
        XTestFakeKeyEvent(display_, code, True, CurrentTime);
        XTestFakeKeyEvent(display_, code, False, CurrentTime);
        XFlush(display_);
    }

    std::vector<std::uint8_t> grab(const WindowArea& region) {
        std::vector<std::uint8_t> bytes;
        XImage* image = XGetImage(display_,
                                  window_,
                                  region.x,
                                  region.y,
                                  static_cast<unsigned>(region.width),
                                  static_cast<unsigned>(region.height),
                                  AllPlanes,
                                  ZPixmap);
        if (image == nullptr) return bytes;
        bytes.assign(image->data, image->data + static_cast<std::size_t>(image->bytes_per_line) * region.height);
        XDestroyImage(image);
        return bytes;
    }

    // Milliseconds from the key's press to the first change in `region`; -1 if none within 2 s.
    double timeKey(KeySym symbol, const WindowArea& region) {
        const std::vector<std::uint8_t> before = grab(region);
        const Clock::time_point pressed = Clock::now();
        press(symbol);
        while (Clock::now() - pressed < 2s) {
            if (grab(region) != before) {
                return std::chrono::duration<double, std::milli>(Clock::now() - pressed).count();
            }
        }
        return -1;
    }

    // Presses a key that is not measured and waits until `region` has changed.
    void settle(KeySym symbol, const WindowArea& region) { (void)timeKey(symbol, region); }

    void type(const std::vector<KeySym>& keys) {
        for (const KeySym key : keys) {
            press(key);
            std::this_thread::sleep_for(60ms);
        }
        std::this_thread::sleep_for(300ms);
    }

private:
    Display* display_;
    Window window_;
};

void report(const char* what, std::vector<double> times, double subtract_ms = 0) {
    std::sort(times.begin(), times.end());
    if (times.empty() || times.front() < 0) {
        std::printf("%-44s no change seen\n", what);
        return;
    }
    const double median = times[times.size() / 2] - subtract_ms;
    const double worst = times.back() - subtract_ms;
    std::printf("%-44s median %6.2f ms   worst %6.2f ms   (%zu presses)\n", what, median, worst, times.size());
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path program = std::filesystem::absolute(argc > 1 ? argv[1] : "build/tambri");
    const int presses = argc > 2 ? std::atoi(argv[2]) : 50;

    pid_t server = -1;
    const std::optional<std::string> displayName = startServer(server);
    if (!displayName) {
        std::fprintf(stderr, "key-latency: Xvfb did not start\n");
        return 1;
    }
    char directoryPattern[] = "/tmp/tambri-latency-XXXXXX";
    const char* directory = ::mkdtemp(directoryPattern);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, directory);
    const pid_t tambri = spawn({program.string(), "--scale", "3", "--mute"}, {"DISPLAY=" + *displayName}, &actions);
    posix_spawn_file_actions_destroy(&actions);

    Display* display = XOpenDisplay(displayName->c_str());
    Window window = 0;
    for (int attempt = 0; attempt < 100 && window == 0; ++attempt) {
        std::this_thread::sleep_for(100ms);
        window = findWindow(display, DefaultRootWindow(display), "TAMBRI utilities");
    }
    int status = 1;
    if (window != 0) {
        std::this_thread::sleep_for(500ms);
        XSetInputFocus(display, window, RevertToParent, CurrentTime);
        XSync(display, False);
        Session session(display, window);

        // A character typed at the menu's "CHOOSE :", then taken back with Backspace.
        std::vector<double> typed;
        const WindowArea cell = textCellTop(17, 9);
        for (int press = 0; press < presses; ++press) {
            typed.push_back(session.timeKey(XK_a, cell));
            session.settle(XK_BackSpace, cell);
        }

        // Into the image maker: a new image of 10 by 8. Its cells (0, 0) and (1, 0) have their
        // centres at (94, 70) and (100, 70); the cursor's plus sign shows in one or the other.
        session.type({XK_1, XK_Return, XK_n, XK_1, XK_0, XK_Return, XK_8, XK_Return});
        std::vector<double> arrows;
        arrows.reserve(static_cast<std::size_t>(presses));
        const WindowArea first = graphicsArea(92, 68, 96, 72);
        const WindowArea second = graphicsArea(98, 68, 102, 72);
        for (int press = 0; press < presses; ++press) {
            arrows.push_back(session.timeKey(press % 2 == 0 ? XK_Right : XK_Left, press % 2 == 0 ? second : first));
        }

        // F2 changes the palette: the legend's colour 1 box turns from green to cyan and back.
        std::vector<double> palette;
        palette.reserve(static_cast<std::size_t>(presses));
        const WindowArea legend = graphicsArea(260, 97, 276, 102);
        for (int press = 0; press < presses; ++press) palette.push_back(session.timeKey(XK_F2, legend));

        report("typed character at the menu", typed);
        report("arrow key in the image maker", arrows);
        report("F2, palette change (tone included)", palette);
        report("F2, palette change (after its 125 ms tone)", palette, kPaletteTone_ms);
        status = 0;
    } else {
        std::fprintf(stderr, "key-latency: the program's window did not appear\n");
    }
    if (display != nullptr) XCloseDisplay(display);
    ::kill(tambri, SIGTERM);
    ::waitpid(tambri, nullptr, 0);
    ::kill(server, SIGTERM);
    ::waitpid(server, nullptr, 0);
    std::filesystem::remove_all(directory);
    return status;
}
