/*
 * Tests the SDL window host. The table tests call the key mapping, the picture layout and the
 * cursor drawing directly. The fixture tests run the whole program in a real window on SDL's dummy
 * video driver. In those tests, events are pushed onto SDL's queue before the EmulatedPc is built,
 * so the program finds them waiting when it polls. A TempDirectory gives each run its own files.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "hosts/headless/ProgramRun.h"
#include "hosts/window/KeyboardMapping.h"
#include "hosts/window/PictureLayout.h"
#include "hosts/window/TextCursor.h"
#include "hosts/window/WindowHost.h"
#include "platform/EmulatedPc.h"
#include "support/Scenario.h"

namespace tambri {
namespace {

// An extended key is two bytes, NUL then the scan code; ch gives a single byte.
KeyText ext(int scanCode) { return KeyText{'\0', static_cast<char>(scanCode)}; }
KeyText ch(int code) { return KeyText(1, static_cast<char>(code)); }

// Keys that also produce text (letters, the blank, keypad digits with NumLock) give nullopt here
// because they arrive through text input. Without NumLock the keypad acts as the navigation keys,
// and keypad 5 gives nothing.
TEST(WindowKeys, KeyPressesWithoutText) {
    struct Case {
        const char* name;
        SDL_Keycode keycode;
        std::uint16_t modifiers;
        std::optional<KeyText> key;
    };
    const std::vector<Case> cases = {
        {"Enter", SDLK_RETURN, KMOD_NONE, ch(13)},
        {"keypad Enter", SDLK_KP_ENTER, KMOD_NUM, ch(13)},
        {"Backspace", SDLK_BACKSPACE, KMOD_NONE, ch(8)},
        {"Esc", SDLK_ESCAPE, KMOD_NONE, ch(27)},
        {"Tab", SDLK_TAB, KMOD_NONE, ch(9)},
        {"Up", SDLK_UP, KMOD_NONE, ext(72)},
        {"Down", SDLK_DOWN, KMOD_NONE, ext(80)},
        {"Left", SDLK_LEFT, KMOD_NONE, ext(75)},
        {"Right", SDLK_RIGHT, KMOD_NONE, ext(77)},
        {"Home", SDLK_HOME, KMOD_NONE, ext(71)},
        {"End", SDLK_END, KMOD_NONE, ext(79)},
        {"PgUp", SDLK_PAGEUP, KMOD_NONE, ext(73)},
        {"PgDn", SDLK_PAGEDOWN, KMOD_NONE, ext(81)},
        {"Ins", SDLK_INSERT, KMOD_NONE, ext(82)},
        {"Del", SDLK_DELETE, KMOD_NONE, ext(83)},
        {"F1", SDLK_F1, KMOD_NONE, ext(59)},
        {"F2 with Shift", SDLK_F2, KMOD_LSHIFT, ext(60)},
        {"F10", SDLK_F10, KMOD_NONE, ext(68)},
        {"F11 is not a PC key", SDLK_F11, KMOD_NONE, std::nullopt},
        {"a letter comes as text", SDLK_a, KMOD_NONE, std::nullopt},
        {"a blank comes as text", SDLK_SPACE, KMOD_NONE, std::nullopt},
        {"keypad 8 without NumLock", SDLK_KP_8, KMOD_NONE, ext(72)},
        {"keypad 3 without NumLock", SDLK_KP_3, KMOD_NONE, ext(81)},
        {"keypad point without NumLock", SDLK_KP_PERIOD, KMOD_NONE, ext(83)},
        {"keypad 8 with NumLock comes as text", SDLK_KP_8, KMOD_NUM, std::nullopt},
        {"keypad 5 without NumLock", SDLK_KP_5, KMOD_NONE, std::nullopt},
        {"Shift alone", SDLK_LSHIFT, KMOD_LSHIFT, std::nullopt},
    };
    for (const Case& row : cases) {
        // SCOPED_TRACE tags each failure with its case name.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(keyOfKeyPress(row.keycode, row.modifiers), row.key);
    }
}

TEST(WindowKeys, TypedText) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<KeyText> keys;
    };
    // Each UTF-8 character becomes its CP437 byte: é becomes 0x82 and ½ becomes 0xAB. A character
    // with no CP437 byte is dropped, and its neighbours are kept.
    const std::vector<Case> cases = {
        {"letter", "a", {"a"}},
        {"digit from the keypad", "8", {"8"}},
        {"several characters at once", "4\xC3\xA9", {"4", ch(0x82)}},
        {"one half", "\xC2\xBD", {ch(0xAB)}},
        {"character outside code page 437", "\xE2\x82\xAC", {}},
        {"outside, between two inside", "a\xE2\x82\xAC" "b", {"a", "b"}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(keysOfText(row.text), row.keys);
    }
}

TEST(WindowLayout, PictureCentredAtItsScale) {
    struct Case {
        const char* name;
        int width;
        int height;
        int scale;
        PictureRect picture;
    };
    // The picture is 640 by 400 times the scale, centred: (1344 - 1280) / 2 = 32. When the window
    // is too small for it, the expected picture shrinks. At 640 by 864 it is 640 by 400 at y (864
    // - 400) / 2 = 232. At 1344 by 200 it is 320 by 200 at x (1344 - 320) / 2 = 512.
    const std::vector<Case> cases = {
        {"opening size at scale 2", 1344, 864, 2, {32, 32, 1280, 800}},
        {"opening size at scale 1", 672, 432, 1, {16, 16, 640, 400}},
        {"window made larger", 2000, 1000, 2, {360, 100, 1280, 800}},
        {"window made narrower", 640, 864, 2, {0, 232, 640, 400}},
        {"window made lower", 1344, 200, 2, {512, 0, 320, 200}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(pictureRect(row.width, row.height, row.scale), row.picture);
    }
}

TEST(WindowLayout, DefaultScaleShrinksToFitTheScreen) {
    // The window is the 1280 by 800 picture plus a 32-pixel margin on each side. scaleFitting
    // keeps 2 when that fits in 1920 by 1050, drops to 1 for 1366 by 740, and stays at 1 even when
    // the screen is smaller than that.
    EXPECT_EQ(windowSizeFor(2).width, 1344);
    EXPECT_EQ(windowSizeFor(2).height, 864);
    EXPECT_EQ(scaleFitting(2, 1920, 1050), 2);
    EXPECT_EQ(scaleFitting(2, 1366, 740), 1);
    EXPECT_EQ(scaleFitting(2, 300, 200), 1);
}

TEST(WindowCursor, UnderlinesTheCursorCell) {
    struct Case {
        const char* name;
        ScreenMode mode;
        bool visible;
        std::optional<Rgb> colour;  // of the cell's two lowest pixel rows; none when not drawn
    };
    const Rgb yellow{0xFF, 0xFF, 0x55};
    const Rgb lightGrey{0xAA, 0xAA, 0xAA};
    // In text mode the expected colour is the foreground of attribute 0x1e, and in graphics mode
    // colour 3 of palette 1.
    const std::vector<Case> cases = {
        {"text: the cell's foreground", ScreenMode::Text80, true, yellow},
        {"graphics: colour 3 of the palette", ScreenMode::Graphics, true, lightGrey},
        {"hidden", ScreenMode::Text80, false, std::nullopt},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        DisplayState display;
        display.mode = row.mode;
        display.palette = 1;
        // Cells are 8 by 8 pixels, so 40 columns fill 320 pixels and 80 fill 640.
        display.text.reset(row.mode == ScreenMode::Graphics ? 40 : 80, 0x07);
        display.text.setCell(2, 3, TextCell{'A', 0x1e});
        display.cursorRow = 2;
        display.cursorColumn = 3;
        display.cursorVisible = row.visible;
        RgbImage picture;
        picture.width = row.mode == ScreenMode::Graphics ? 320 : 640;
        picture.height = 200;
        picture.rgb.assign(static_cast<std::size_t>(picture.width * picture.height * 3), 0);
        drawTextCursor(display, picture);

        auto at = [&](int x, int y) {
            const std::size_t index = static_cast<std::size_t>((y * picture.width + x) * 3);
            return Rgb{picture.rgb[index], picture.rgb[index + 1], picture.rgb[index + 2]};
        };
        // Row 2, column 3 covers x 16 to 23 and y 8 to 15.
        for (int x = 16; x <= 23; ++x) {
            // The underline is y 14 and 15, the lowest two rows of the cell; a hidden cursor
            // leaves them black.
            for (int y = 14; y <= 15; ++y) EXPECT_EQ(at(x, y), row.colour.value_or(Rgb{})) << x << "," << y;
        }
        // The pixels just above, left of, right of and below the underline must stay black.
        EXPECT_EQ(at(16, 13), Rgb{});
        EXPECT_EQ(at(15, 15), Rgb{});
        EXPECT_EQ(at(24, 15), Rgb{});
        EXPECT_EQ(at(16, 16), Rgb{});
    }
}

// A real window on SDL's dummy video driver, fed with the events a keyboard would send.
class WindowRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The old value is saved so TearDown can put it back; a host that cannot open is a skip,
        // not a failure.
        if (const char* driver = std::getenv("SDL_VIDEODRIVER")) previousDriver_ = driver;
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        try {
            host_.emplace(WindowOptions{});
        } catch (const WindowUnavailable& error) {
            GTEST_SKIP() << "no dummy video driver: " << error.what();
        }
    }

    void TearDown() override {
        // The host is destroyed first, then the variable gets its former value back or is removed.
        host_.reset();
        if (previousDriver_) {
            setenv("SDL_VIDEODRIVER", previousDriver_->c_str(), 1);
        } else {
            unsetenv("SDL_VIDEODRIVER");
        }
    }

    static void type(const char* text) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        // The event is zero-filled, so copying one byte less than the buffer always leaves a
        // terminator; longer text is cut.
        std::strncpy(event.text.text, text, sizeof event.text.text - 1);
        // An ASSERT in a helper ends only the helper, not the test.
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    static void press(SDL_Keycode keycode) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        // Only the keycode is set, so the modifiers stay zero.
        event.key.state = SDL_PRESSED;
        event.key.keysym.sym = keycode;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    testing::TempDirectory directory_;
    std::optional<WindowHost> host_;
    std::optional<std::string> previousDriver_;
};

TEST_F(WindowRunTest, MenuChoiceTypedIntoTheWindowEndsTheProgram) {
    // Typing 4 and Enter at the first menu ends the program, and row 17 still shows the prompt
    // with the digit.
    type("4");
    press(SDLK_RETURN);
    EmulatedPc pc(*host_, directory_.path());
    const HeadlessOutcome outcome = runUntilEnd(pc);
    EXPECT_EQ(outcome.reason, "program");
    EXPECT_EQ(outcome.exitStatus, 0);
    EXPECT_EQ(pc.display().text.rowCharacters(17).substr(0, 9), "CHOOSE :4");
}

TEST_F(WindowRunTest, ClosingTheWindowEndsTheSession) {
    type("x");
    EmulatedPc pc(*host_, directory_.path());
    // The text is read before the quit event is queued, so only runUntilEnd sees the quit, and it
    // reports "window" as the reason.
    EXPECT_EQ(pc.pollKey(), "x");
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    const HeadlessOutcome outcome = runUntilEnd(pc);
    EXPECT_EQ(outcome.reason, "window");
    EXPECT_EQ(outcome.exitStatus, 0);
}

TEST_F(WindowRunTest, PollWithNothingTypedReturnsNoKey) {
    EmulatedPc pc(*host_, directory_.path());
    // An empty string means no key is waiting.
    EXPECT_EQ(pc.pollKey(), "");
}

}  // namespace
}  // namespace tambri
