#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "hosts/window/Speaker.h"

namespace tambri {
namespace {

// An open sound device is fed silence at its own pace, which costs processor time while the
// program only waits: the device sleeps (is closed) when no tone has sounded for a second, and
// the next tone wakes it. On SDL's dummy sound driver, which takes samples at a real device's
// pace.
TEST(Speaker, TheDeviceSleepsWhileNoToneSounds) {
    const char* const previous = std::getenv("SDL_AUDIODRIVER");
    const std::optional<std::string> previousDriver =
        previous != nullptr ? std::optional<std::string>(previous) : std::nullopt;
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        Speaker speaker(50, false);
        speaker.open();
        if (!speaker.audible()) GTEST_SKIP() << "no dummy sound driver";
        EXPECT_FALSE(speaker.deviceOpen()) << "nothing has sounded yet";

        const Tone tone{440.0, 20.0};
        const double end_ms = speaker.sound(std::span<const Tone>(&tone, 1));
        EXPECT_TRUE(speaker.deviceOpen());
        speaker.sleepIfIdle();
        EXPECT_TRUE(speaker.deviceOpen()) << "asleep while its tone sounds";
        EXPECT_GT(speaker.msUntilIdle(), 900);

        while (static_cast<double>(SDL_GetTicks64()) < end_ms + 1000) SDL_Delay(20);
        EXPECT_EQ(speaker.msUntilIdle(), 0);
        speaker.sleepIfIdle();
        EXPECT_FALSE(speaker.deviceOpen()) << "awake a second after its last tone";
        EXPECT_EQ(speaker.msUntilIdle(), -1);

        speaker.sound(std::span<const Tone>(&tone, 1));
        EXPECT_TRUE(speaker.deviceOpen()) << "the next tone wakes it";
    }
    if (previousDriver) {
        setenv("SDL_AUDIODRIVER", previousDriver->c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
}

// Where no sound device can be had, tones take their time all the same, and the speaker has
// one line to say so, once.
TEST(Speaker, WithoutASoundDeviceTonesKeepTheirTimeAndTheNoticeComesOnce) {
    const char* const previous = std::getenv("SDL_AUDIODRIVER");
    const std::optional<std::string> previousDriver =
        previous != nullptr ? std::optional<std::string>(previous) : std::nullopt;
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_TIMER), 0) << SDL_GetError();
    {
        Speaker speaker(50, false);
        EXPECT_EQ(speaker.takeNotice(), std::nullopt) << "a notice before any tone";
        const Tone tone{440.0, 200.0};
        const auto start_ms = static_cast<double>(SDL_GetTicks64());
        const double end_ms = speaker.sound(std::span<const Tone>(&tone, 1));
        EXPECT_GE(end_ms, start_ms + 200);
        EXPECT_LE(end_ms, static_cast<double>(SDL_GetTicks64()) + 200);
        EXPECT_FALSE(speaker.audible());

        const std::optional<std::string> notice = speaker.takeNotice();
        ASSERT_TRUE(notice);
        EXPECT_TRUE(notice->starts_with("no sound device (")) << *notice;
        EXPECT_TRUE(notice->ends_with("); tones are silent")) << *notice;
        EXPECT_EQ(notice->find('\n'), std::string::npos) << *notice;
        speaker.sound(std::span<const Tone>(&tone, 1));
        EXPECT_EQ(speaker.takeNotice(), std::nullopt) << "said twice";
    }
    SDL_QuitSubSystem(SDL_INIT_TIMER);
    if (previousDriver) {
        setenv("SDL_AUDIODRIVER", previousDriver->c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
}

}  // namespace
}  // namespace tambri
