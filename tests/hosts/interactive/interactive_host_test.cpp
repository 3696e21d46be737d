#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "hosts/interactive/InteractiveHost.h"
#include "pc/DisplayState.h"

namespace tambri {
namespace {

// A host with a clock of its own: each rest moves the clock on by its whole timeout (a sleep
// that nothing wakes early), and may type a key meanwhile.
class ClockedHost final : public InteractiveHost {
public:
    double now_ms = 0;
    std::vector<int> rests_ms;
    int pictures = 0;
    std::vector<PictureArea> areas;
    // Called at each rest with its number from 0: may queue keys.
    std::function<void(int)> duringRest;

    void type(const KeyText& key) { queueKey(key); }
    void click(PointerPress press) { queuePointer(press); }
    void playFor(double duration_ms) { stayResponsiveUntil(now_ms + duration_ms); }

    void play(std::string_view, std::span<const Tone>, bool) override {}
    void beep() override {}
    void coloursApplied(int, int) override {}
    void fileOpened(FileAccess, std::string_view) override {}

private:
    double clock_ms() const override { return now_ms; }
    void rest(int timeout_ms) override {
        const int number = static_cast<int>(rests_ms.size());
        rests_ms.push_back(timeout_ms);
        now_ms += timeout_ms < 0 ? 1000 : timeout_ms;
        if (duringRest) duringRest(number);
    }
    void showPicture(const RgbImage&, Rgb) override { ++pictures; }
    void showArea(const RgbImage&, const PictureArea& area) override { areas.push_back(area); }
};

class InteractiveHostTest : public ::testing::Test {
protected:
    void SetUp() override { host_.attach(display_); }

    DisplayState display_;
    ClockedHost host_;
};

// The screen shows before the first sleep; while the cursor shows, the host wakes only at its
// blink and redraws only its cell; without it, it sleeps until a key comes.
TEST_F(InteractiveHostTest, AWaitShowsTheScreenThenWakesOnlyForTheCursorsBlink) {
    display_.cursorVisible = true;
    display_.cursorRow = 17;
    display_.cursorColumn = 9;
    host_.duringRest = [this](int number) {
        if (number == 2) host_.type("4");
    };
    EXPECT_EQ(host_.waitKey(), "4");
    EXPECT_EQ(host_.pictures, 1);
    ASSERT_EQ(host_.rests_ms.size(), 3U);
    for (const int rest_ms : host_.rests_ms) EXPECT_GT(rest_ms, 0) << "a wait with a blinking cursor has an end";
    ASSERT_EQ(host_.areas.size(), 3U) << "each blink redraws the cursor's cell";
    for (const PictureArea& area : host_.areas) {
        EXPECT_EQ(area.left, 64);  // column 9 of 80-column text, 8 pixels a column
        EXPECT_EQ(area.right, 71);
        EXPECT_EQ(area.top, 16 * 8);
        EXPECT_EQ(area.bottom, 16 * 8 + 7);
    }

    host_.rests_ms.clear();
    display_.cursorVisible = false;
    host_.duringRest = [this](int) { host_.type("x"); };
    EXPECT_EQ(host_.waitKey(), "x");
    EXPECT_EQ(host_.rests_ms, std::vector<int>{-1}) << "nothing to wake for but a key";
}

// Keys typed ahead are taken in order, without a sleep; a poll with none naps briefly.
TEST_F(InteractiveHostTest, TypedAheadKeysComeFirstAndAnEmptyPollNaps) {
    host_.type("a");
    host_.type("b");
    EXPECT_EQ(host_.waitKey(), "a");
    EXPECT_EQ(host_.pollKey(), "b");
    EXPECT_TRUE(host_.rests_ms.empty());
    EXPECT_EQ(host_.pollKey(), "");
    ASSERT_EQ(host_.rests_ms.size(), 1U);
    EXPECT_GT(host_.rests_ms[0], 0);
    EXPECT_LE(host_.rests_ms[0], 20);
}

// A tone or a pause keeps the host awake to its end and no further; keys typed meanwhile stay
// for the program's next wait.
TEST_F(InteractiveHostTest, APauseLastsToItsEndAndKeepsTheKeysTypedMeanwhile) {
    host_.duringRest = [this](int number) {
        if (number == 0) host_.type("y");
    };
    host_.pause(1000);
    EXPECT_EQ(host_.now_ms, 1000);
    host_.playFor(125);
    EXPECT_EQ(host_.now_ms, 1125);
    host_.duringRest = nullptr;
    EXPECT_EQ(host_.waitKey(), "y");
}

// A press of the pointer reaches the program only where it asks for one; where it waits for a
// key, the press is passed over.
TEST_F(InteractiveHostTest, APointerPressGoesOnlyWhereTheProgramTakesOne) {
    host_.click(PointerPress{10, 20});
    host_.type("a");
    host_.click(PointerPress{30, 40});
    host_.type("b");
    EXPECT_EQ(host_.waitKey(), "a");
    EXPECT_EQ(host_.waitInput(), Input(PointerPress{30, 40}));
    EXPECT_EQ(host_.waitInput(), Input(KeyText("b")));
    host_.click(PointerPress{1, 1});
    EXPECT_EQ(host_.pollKey(), "");
    EXPECT_FALSE(host_.waitingForKey());
}

TEST_F(InteractiveHostTest, NothingIsShownOfAScreenThatHasGone) {
    host_.detach();
    host_.type("k");
    EXPECT_EQ(host_.waitKey(), "k");
    EXPECT_EQ(host_.pictures, 0);
    EXPECT_FALSE(host_.screenshot().has_value());
}

}  // namespace
}  // namespace tambri
