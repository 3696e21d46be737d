/*
 * Checks the window host's keyboard handling in two layers. First, the pure mappings from SDL key
 * presses and typed text to PC keys, Alt-key scan codes and window commands. Then a real
 * WindowHost running on SDL's dummy video driver: SDL events are pushed onto the queue and read
 * back through waitKey, ending at a typed "~" marker. The same fixture also checks how the picture
 * sits in the window and how it is redrawn, the screenshot key, a program run, closing the window,
 * and the timing of tones and pauses.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/window/KeyboardMapping.h"
#include "hosts/window/WindowHost.h"
#include "pc/EmulatedPc.h"
#include "platform/ProgramFlow.h"
#include "program/ProgramRun.h"
#include "support/TempDirectory.h"

namespace tambri {
namespace {

// Same key helpers as the notation tests: a zero byte and a scan code, or a single byte.
KeyText ext(int scanCode) { return KeyText{'\0', static_cast<char>(scanCode)}; }
KeyText ch(int code) { return KeyText(1, static_cast<char>(code)); }

// Fields not set here stay zero, because the keysym is value-initialised.
SDL_Keysym keysym(SDL_Scancode scancode, SDL_Keycode keycode, std::uint16_t modifiers = KMOD_NONE) {
    SDL_Keysym key{};
    key.scancode = scancode;
    key.sym = keycode;
    key.mod = modifiers;
    return key;
}

// keyOfKeyPress gives a key only for presses that bring no text. Letters, the blank, and keypad
// digits with NumLock on come as text events instead, so they map to nothing here. The scan code
// decides: Home still maps when its keycode is unknown. Without NumLock, the keypad stands in for
// the cursor keys, except 5, which has no such key.
TEST(WindowKeys, KeyPressesWithoutText) {
    struct Case {
        const char* name;
        SDL_Keysym key;
        std::optional<KeyText> pcKey;
    };
    const std::vector<Case> cases = {
        {"Enter", keysym(SDL_SCANCODE_RETURN, SDLK_RETURN), ch(13)},
        {"keypad Enter", keysym(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_NUM), ch(13)},
        {"Backspace", keysym(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE), ch(8)},
        {"Esc", keysym(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE), ch(27)},
        {"Tab", keysym(SDL_SCANCODE_TAB, SDLK_TAB), ch(9)},
        {"Up", keysym(SDL_SCANCODE_UP, SDLK_UP), ext(72)},
        {"Down", keysym(SDL_SCANCODE_DOWN, SDLK_DOWN), ext(80)},
        {"Left", keysym(SDL_SCANCODE_LEFT, SDLK_LEFT), ext(75)},
        {"Right", keysym(SDL_SCANCODE_RIGHT, SDLK_RIGHT), ext(77)},
        {"Home", keysym(SDL_SCANCODE_HOME, SDLK_HOME), ext(71)},
        {"End", keysym(SDL_SCANCODE_END, SDLK_END), ext(79)},
        {"PgUp", keysym(SDL_SCANCODE_PAGEUP, SDLK_PAGEUP), ext(73)},
        {"PgDn", keysym(SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN), ext(81)},
        {"Ins", keysym(SDL_SCANCODE_INSERT, SDLK_INSERT), ext(82)},
        {"Del", keysym(SDL_SCANCODE_DELETE, SDLK_DELETE), ext(83)},
        {"F1", keysym(SDL_SCANCODE_F1, SDLK_F1), ext(59)},
        {"F2 with Shift", keysym(SDL_SCANCODE_F2, SDLK_F2, KMOD_LSHIFT), ext(60)},
        {"F5", keysym(SDL_SCANCODE_F5, SDLK_F5), ext(63)},
        {"F10", keysym(SDL_SCANCODE_F10, SDLK_F10), ext(68)},
        {"F11 is not a PC key", keysym(SDL_SCANCODE_F11, SDLK_F11), std::nullopt},
        {"an extended key goes by where it sits", keysym(SDL_SCANCODE_HOME, SDLK_UNKNOWN), ext(71)},
        {"a letter comes as text", keysym(SDL_SCANCODE_A, SDLK_a), std::nullopt},
        {"a blank comes as text", keysym(SDL_SCANCODE_SPACE, SDLK_SPACE), std::nullopt},
        {"keypad 8 without NumLock", keysym(SDL_SCANCODE_KP_8, SDLK_KP_8), ext(72)},
        {"keypad 3 without NumLock", keysym(SDL_SCANCODE_KP_3, SDLK_KP_3), ext(81)},
        {"keypad 0 without NumLock", keysym(SDL_SCANCODE_KP_0, SDLK_KP_0), ext(82)},
        {"keypad point without NumLock", keysym(SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD), ext(83)},
        {"keypad 8 with NumLock comes as text", keysym(SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NUM), std::nullopt},
        {"keypad 5 without NumLock", keysym(SDL_SCANCODE_KP_5, SDLK_KP_5), std::nullopt},
        {"Shift alone", keysym(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT), std::nullopt},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(keyOfKeyPress(row.key), row.pcKey);
    }
}

// Only these exact chords belong to the window: Alt+Enter (either Alt, either Enter) and Ctrl+F5.
// Shift+F5 and Ctrl+F6 give no command.
TEST(WindowKeys, KeysThatBelongToTheWindow) {
    struct Case {
        const char* name;
        SDL_Keysym key;
        std::optional<WindowCommand> command;
    };
    const std::vector<Case> cases = {
        {"Alt+Enter", keysym(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT), WindowCommand::ToggleFullscreen},
        {"right Alt+keypad Enter",
         keysym(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_RALT | KMOD_NUM),
         WindowCommand::ToggleFullscreen},
        {"Ctrl+F5", keysym(SDL_SCANCODE_F5, SDLK_F5, KMOD_RCTRL), WindowCommand::Screenshot},
        {"Enter alone", keysym(SDL_SCANCODE_RETURN, SDLK_RETURN), std::nullopt},
        {"F5 alone", keysym(SDL_SCANCODE_F5, SDLK_F5), std::nullopt},
        {"Shift+F5", keysym(SDL_SCANCODE_F5, SDLK_F5, KMOD_LSHIFT), std::nullopt},
        {"Ctrl+F6", keysym(SDL_SCANCODE_F6, SDLK_F6, KMOD_LCTRL), std::nullopt},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(windowCommandOf(row.key), row.command);
    }
}

// On the PC, Alt with a letter or a digit gives an extended key with no character: the scan
// code of the key where it sits (Q to P are 16 to 25, A to L 30 to 38, Z to M 44 to 50) or, for
// the digits, 120 to 129.
TEST(WindowKeys, AltWithALetterOrADigit) {
    struct Case {
        const char* name;
        SDL_Keysym key;
        std::optional<KeyText> pcKey;
    };
    // The German Z case shows that the scan code counts and not the keycode. Ctrl together with
    // Alt gives nothing, so AltGr chords still reach the program as text.
    const std::vector<Case> cases = {
        {"Alt+D", keysym(SDL_SCANCODE_D, SDLK_d, KMOD_LALT), ext(32)},
        {"Alt+Q, first of its row", keysym(SDL_SCANCODE_Q, SDLK_q, KMOD_LALT), ext(16)},
        {"Alt+P, last of its row", keysym(SDL_SCANCODE_P, SDLK_p, KMOD_LALT), ext(25)},
        {"Alt+A", keysym(SDL_SCANCODE_A, SDLK_a, KMOD_LALT), ext(30)},
        {"Alt+L", keysym(SDL_SCANCODE_L, SDLK_l, KMOD_LALT), ext(38)},
        {"Alt+Z", keysym(SDL_SCANCODE_Z, SDLK_z, KMOD_LALT), ext(44)},
        {"Alt+M", keysym(SDL_SCANCODE_M, SDLK_m, KMOD_LALT), ext(50)},
        {"Alt+1", keysym(SDL_SCANCODE_1, SDLK_1, KMOD_LALT), ext(120)},
        {"Alt+0", keysym(SDL_SCANCODE_0, SDLK_0, KMOD_LALT), ext(129)},
        {"right Alt with Shift+E", keysym(SDL_SCANCODE_E, SDLK_e, KMOD_RALT | KMOD_LSHIFT), ext(18)},
        {"by where it sits: the German Z key", keysym(SDL_SCANCODE_Y, SDLK_z, KMOD_LALT), ext(21)},
        {"D alone", keysym(SDL_SCANCODE_D, SDLK_d), std::nullopt},
        {"Ctrl+Alt+D, which may be AltGr", keysym(SDL_SCANCODE_D, SDLK_d, KMOD_LALT | KMOD_LCTRL), std::nullopt},
        {"Alt+blank", keysym(SDL_SCANCODE_SPACE, SDLK_SPACE, KMOD_LALT), std::nullopt},
        {"Alt+F1", keysym(SDL_SCANCODE_F1, SDLK_F1, KMOD_LALT), std::nullopt},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(altKeyOf(row.key), row.pcKey);
    }
}

// keysOfText gives one key per character in code page 437. Unlike parseKeyNotation, it drops
// characters outside the page and broken UTF-8 without any error, and keeps the characters around
// them.
TEST(WindowKeys, TypedText) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<KeyText> keys;
    };
    const std::vector<Case> cases = {
        {"letter", "a", {"a"}},
        {"digit from the keypad", "8", {"8"}},
        {"several characters at once", "4\xC3\xA9", {"4", ch(0x82)}},
        {"one half", "\xC2\xBD", {ch(0xAB)}},
        {"character outside code page 437", "\xE2\x82\xAC", {}},
        {"outside, between two inside",
         "a\xE2\x82\xAC"
         "b",
         {"a", "b"}},
        {"broken UTF-8 is skipped",
         "a\xC3"
         "b",
         {"a", "b"}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(keysOfText(row.text), row.keys);
    }
}

// A nonzero repeat marks the event as auto-repeat from a held key.
SDL_Event keyDown(SDL_Scancode scancode, SDL_Keycode keycode, std::uint16_t modifiers = KMOD_NONE, int repeat = 0) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.repeat = static_cast<Uint8>(repeat);
    event.key.keysym = keysym(scancode, keycode, modifiers);
    return event;
}

// The event is zeroed first, and at most one byte less than the buffer is copied, so the text
// always ends in a zero byte; longer text is cut off.
SDL_Event textInput(const char* text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    std::strncpy(event.text.text, text, sizeof event.text.text - 1);
    return event;
}

// A real window host on SDL's dummy video driver, fed with the events a keyboard would send.
class WindowRunTest : public ::testing::Test {
protected:
    // The previous driver setting is saved first so that TearDown can restore it. Forcing the
    // dummy driver means no real display is needed.
    void SetUp() override {
        if (const char* driver = std::getenv("SDL_VIDEODRIVER")) previousDriver_ = driver;
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        WindowOptions options;
        options.scale = 3;
        options.scaleGiven = true;
        options.mute = true;
        try {
            // If no window can be made here, the test is skipped; GTEST_SKIP returns from SetUp,
            // so the test body and workIn never run.
            host_.emplace(options);
        } catch (const WindowUnavailable& error) {
            GTEST_SKIP() << "no dummy video driver: " << error.what();
        }
        host_->workIn(directory_.path(), false);
    }

    // The host is destroyed before the variable is restored, so its window closes under the driver
    // it was made with.
    void TearDown() override {
        host_.reset();
        if (previousDriver_) {
            setenv("SDL_VIDEODRIVER", previousDriver_->c_str(), 1);
        } else {
            unsetenv("SDL_VIDEODRIVER");
        }
    }

    // ASSERT inside a void helper only returns from push; the test goes on, with the failure
    // recorded.
    static void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

    // The keys the program gets for `events`: a last typed "~" marks their end.
    std::vector<KeyText> keysFor(const std::vector<SDL_Event>& events) {
        // Events that give no key, such as window chords or text outside the page, leave nothing
        // behind. An empty list still makes the host handle its queue, which the drawing tests use
        // to get the screen redrawn.
        for (const SDL_Event& event : events) push(event);
        push(textInput("~"));
        std::vector<KeyText> keys;
        // A test whose events produce "~" themselves would end the read early.
        for (KeyText key = host_->waitKey(); key != "~"; key = host_->waitKey()) keys.push_back(key);
        return keys;
    }

    // A pixel of the window as it is shown.
    Rgb windowPixel(int x, int y) {
        // The pixel is read in the surface's own format: the row starts at y times the pitch, and
        // SDL_GetRGB decodes that pixel's bytes.
        SDL_Surface* surface = SDL_GetWindowSurface(host_->screenWindow().window());
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
        Uint32 value = 0;
        std::memcpy(&value, row + x * surface->format->BytesPerPixel, surface->format->BytesPerPixel);
        Rgb colour;
        SDL_GetRGB(value, surface->format, &colour.red, &colour.green, &colour.blue);
        return colour;
    }

    // The host's working directory, where the screenshot files land.
    testing::TempDirectory directory_;
    // Optional so that a failed construction can skip the test, and so that TearDown can destroy
    // the host at a chosen moment.
    std::optional<WindowHost> host_;
    // Left empty when the variable was not set, in which case TearDown unsets it again.
    std::optional<std::string> previousDriver_;
};

// A letter's key press brings no key by itself; the text event that follows gives it, so a
// layout's own letters come through as typed. With Alt, the key press gives the Alt key and the
// text right after it is swallowed; a later "x" still comes through. Where the text after an Alt
// press differs from the key's letter, as "@" after right Alt+Q, the case expects the text and no
// Alt key.
TEST_F(WindowRunTest, KeyboardEventsGiveOneKeyAPress) {
    struct Case {
        const char* name;
        std::vector<SDL_Event> events;
        std::vector<KeyText> keys;
    };
    const std::vector<Case> cases = {
        {"US layout: the key right of T types y", {keyDown(SDL_SCANCODE_Y, SDLK_y), textInput("y")}, {"y"}},
        {"German layout: the same key types z", {keyDown(SDL_SCANCODE_Y, SDLK_z), textInput("z")}, {"z"}},
        {"German layout: \xC3\xBC and \xC3\x9F",
         {keyDown(SDL_SCANCODE_LEFTBRACKET, 0xFC),
          textInput("\xC3\xBC"),
          keyDown(SDL_SCANCODE_MINUS, 0xDF),
          textInput("\xC3\x9F")},
         {ch(0x81), ch(0xE1)}},
        {"French layout: \xC3\xA9 on the 2 key", {keyDown(SDL_SCANCODE_2, 0xE9), textInput("\xC3\xA9")}, {ch(0x82)}},
        {"keypad 7 with NumLock", {keyDown(SDL_SCANCODE_KP_7, SDLK_KP_7, KMOD_NUM), textInput("7")}, {"7"}},
        {"keypad 7 without NumLock", {keyDown(SDL_SCANCODE_KP_7, SDLK_KP_7)}, {ext(71)}},
        {"Enter and Backspace",
         {keyDown(SDL_SCANCODE_RETURN, SDLK_RETURN), keyDown(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE)},
         {ch(13), ch(8)}},
        {"a held key repeats",
         {keyDown(SDL_SCANCODE_RIGHT, SDLK_RIGHT),
          keyDown(SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_NONE, 1),
          keyDown(SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_NONE, 1)},
         {ext(77), ext(77), ext(77)}},
        {"Alt+Enter stays with the window", {keyDown(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT)}, {}},
        {"Alt+D gives the PC's Alt+D and no d",
         {keyDown(SDL_SCANCODE_D, SDLK_d, KMOD_LALT), textInput("d"), textInput("x")},
         {ext(32), "x"}},
        {"Alt+Shift+D types no D either",
         {keyDown(SDL_SCANCODE_D, SDLK_d, KMOD_LALT | KMOD_LSHIFT), textInput("D")},
         {ext(32)}},
        {"Alt+1", {keyDown(SDL_SCANCODE_1, SDLK_1, KMOD_LALT), textInput("1")}, {ext(120)}},
        {"German layout: AltGr+Q types @", {keyDown(SDL_SCANCODE_Q, SDLK_q, KMOD_RALT), textInput("@")}, {"@"}},
        {"Alt+D with no text after it",
         {keyDown(SDL_SCANCODE_D, SDLK_d, KMOD_LALT), keyDown(SDL_SCANCODE_LEFT, SDLK_LEFT)},
         {ext(32), ext(75)}},
        {"Ctrl+F5 stays with the window", {keyDown(SDL_SCANCODE_F5, SDLK_F5, KMOD_LCTRL)}, {}},
        {"a character outside code page 437", {textInput("\xE2\x82\xAC")}, {}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(keysFor(row.events), row.keys);
    }
}

// Colour 2 of palette 0 is red and colour 3 is brown, as the checks below show. The box covers
// source pixels 100 to 103 across and rows 50 to 53.
TEST_F(WindowRunTest, ShowsThePictureCentredInTheBorderAndRedrawsWhatChanges) {
    DisplayState display;
    display.mode = ScreenMode::Graphics;
    display.background = 1;  // blue
    display.palette = 0;
    display.text.reset(40, 0x03);
    display.pixels.filledBox(100, 50, 103, 53, 2);  // red in palette 0
    host_->attach(display);
    keysFor({});

    // At scale 3 the window is 848 by 648: the 800 by 600 picture and 24 rows of border all
    // round. Source pixel (101, 51) covers window columns 252.5 to 255 and rows 153 to 155 of
    // the picture.
    SDL_Surface* surface = SDL_GetWindowSurface(host_->screenWindow().window());
    ASSERT_EQ(surface->w, 848);
    ASSERT_EQ(surface->h, 648);
    const Rgb blue{0x00, 0x00, 0xAA};
    const Rgb red{0xAA, 0x00, 0x00};
    EXPECT_EQ(windowPixel(0, 0), blue);
    // The far corner lies in the border, 24 pixels outside the picture.
    EXPECT_EQ(windowPixel(847, 647), blue);
    EXPECT_EQ(windowPixel(24 + 253, 24 + 153), red);
    EXPECT_EQ(windowPixel(24 + 253, 24 + 162), blue);  // line 54, below the block
    // Window offset 10 inside the picture falls on an unpainted pixel, which shows colour 0, the
    // background.
    EXPECT_EQ(windowPixel(24 + 10, 24 + 10), blue);

    // The program paints the block brown: only its lines change.
    display.pixels.filledBox(100, 50, 103, 53, 3);
    keysFor({});
    EXPECT_EQ(windowPixel(24 + 253, 24 + 153), (Rgb{0xAA, 0x55, 0x00}));
    EXPECT_EQ(windowPixel(0, 0), blue);

    // A new background shows everywhere colour 0 stands, border included.
    display.background = 4;
    keysFor({});
    const Rgb darkRed{0xAA, 0x00, 0x00};
    EXPECT_EQ(windowPixel(0, 0), darkRed);
    EXPECT_EQ(windowPixel(24 + 10, 24 + 10), darkRed);
    EXPECT_EQ(windowPixel(24 + 253, 24 + 153), (Rgb{0xAA, 0x55, 0x00}));
}

// Ctrl+F5 brings no key and writes both pictures into the working directory set in SetUp; the
// window title names the two files.
TEST_F(WindowRunTest, ScreenshotKeyWritesThePairBesideTheProgram) {
    DisplayState display;
    host_->attach(display);
    EXPECT_TRUE(keysFor({keyDown(SDL_SCANCODE_F5, SDLK_F5, KMOD_LCTRL)}).empty());
    EXPECT_EQ(directory_.names(), (std::vector<std::string>{"tambri-0001-1600x1200.png", "tambri-0001.png"}));
    EXPECT_STREQ(SDL_GetWindowTitle(host_->screenWindow().window()),
                 "TAMBRI utilities: screenshot tambri-0001.png and tambri-0001-1600x1200.png written");
}

// The key events are queued before the PC exists and wait in SDL's queue until the program reads
// them. Choosing 4 and pressing Enter ends the program with status 0, and row 17 shows what was
// typed.
TEST_F(WindowRunTest, MenuChoiceTypedIntoTheWindowEndsTheProgram) {
    push(textInput("4"));
    push(keyDown(SDL_SCANCODE_RETURN, SDLK_RETURN));
    EmulatedPc pc(*host_, directory_.path());
    const RunOutcome outcome = runUntilEnd(pc, pc);
    EXPECT_EQ(outcome.reason, EndReason::ProgramEnded);
    EXPECT_EQ(outcome.exitStatus, 0);
    EXPECT_EQ(pc.display().text.rowCharacters(17).substr(0, 9), "CHOOSE :4");
}

// The "x" is taken first, so the only thing left in the queue is the quit event, which ends the
// run as Closed with status 0.
TEST_F(WindowRunTest, ClosingTheWindowEndsTheSession) {
    push(textInput("x"));
    EmulatedPc pc(*host_, directory_.path());
    EXPECT_EQ(pc.pollKey(), "x");
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    const RunOutcome outcome = runUntilEnd(pc, pc);
    EXPECT_EQ(outcome.reason, EndReason::Closed);
    EXPECT_EQ(outcome.exitStatus, 0);
}

TEST_F(WindowRunTest, TonesAndPausesKeepTheWindowAliveAndTheirLength) {
    DisplayState display;
    host_->attach(display);

    // Muted, a foreground tune still takes its time; keys typed meanwhile are kept.
    push(textInput("a"));
    // The two tones last 60 and 40 ms, 100 in all, which is the least time the blocking play must
    // take.
    const std::vector<Tone> tune = {{440.0, 60.0}, {0.0, 40.0}};
    const std::uint64_t start_ms = SDL_GetTicks64();
    host_->play("mfa", tune, true);
    EXPECT_GE(SDL_GetTicks64() - start_ms, 100U);
    host_->pause(10);
    EXPECT_EQ(host_->waitKey(), "a");

    // Background music costs the program no time.
    const std::vector<Tone> longTune = {{440.0, 60000.0}};
    const std::uint64_t backgroundStart_ms = SDL_GetTicks64();
    // Here the last argument is false, and a minute of music must return within a second.
    host_->play("mb", longTune, false);
    EXPECT_LT(SDL_GetTicks64() - backgroundStart_ms, 1000U);

    // The window closed during a four-second rest ends the session then, not after it.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    // The quit event is already queued, so play throws SessionEnd without waiting for the four
    // seconds to end.
    const std::vector<Tone> rest = {{0.0, 4000.0}};
    EXPECT_THROW(host_->play("mfp1p1", rest, true), SessionEnd);
}

// With an empty queue, pollKey returns "" at once and does not wait.
TEST_F(WindowRunTest, PollWithNothingTypedReturnsNoKey) {
    EmulatedPc pc(*host_, directory_.path());
    EXPECT_EQ(pc.pollKey(), "");
}

}  // namespace
}  // namespace tambri
