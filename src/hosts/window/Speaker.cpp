#include "hosts/window/Speaker.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <vector>

#include "sound/SquareWave.h"

namespace tambri {

namespace {

constexpr int kWantedRate_hz = 48000;
// A small device buffer (5 ms at 48 kHz) so that a tone starts within 10 ms of being asked for.
constexpr Uint16 kBufferSamples = 256;
// How long the device stays open after its tones have ended, so that a run of tones (F1 held
// down, a question's warning) does not open it again for each.
constexpr double kWakeful_ms = 1000;

// The sound libraries that SDL tries write their own complaints straight to standard error: on
// a machine with no sound card ALSA alone gives eight lines of them before a tone is asked
// for. Rather than silence one library's handler (SDL keeps each library to itself, and tries
// several), standard error points at /dev/null while the sound system starts and a device
// opens, and the speaker says in one line of its own what came of it. Nothing of the
// program's own is lost meanwhile: the window runs on one thread, and no other writes there.
class QuietStandardError {
public:
    QuietStandardError() {
        std::fflush(stderr);
        saved_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
        const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ < 0 || nowhere < 0 || ::dup2(nowhere, STDERR_FILENO) < 0) {
            if (saved_ >= 0) ::close(saved_);
            saved_ = -1;
        }
        if (nowhere >= 0) ::close(nowhere);
    }
    ~QuietStandardError() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved_ = -1;
};

}  // namespace

Speaker::Speaker(int volume_percent, bool muted) : volume_percent_(std::clamp(volume_percent, 0, 100)), muted_(muted) {}

Speaker::~Speaker() {
    closeDevice();
    if (connected_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Speaker::open() {
    connect();
    closeDevice();
}

void Speaker::connect() {
    if (opened_) return;
    opened_ = true;
    if (muted_ || volume_percent_ == 0) return;
    bool started = false;
    {
        const QuietStandardError quiet;
        started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    }
    if (!started) {
        silence_ = SDL_GetError();
        return;
    }
    connected_ = openDevice();
    if (!connected_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::optional<std::string> Speaker::takeNotice() {
    if (silence_.empty() || noticeTaken_) return std::nullopt;
    noticeTaken_ = true;
    return "no sound device (" + silence_ + "); tones are silent";
}

bool Speaker::openDevice() {
    SDL_AudioSpec wanted{};
    wanted.freq = kWantedRate_hz;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = kBufferSamples;
    wanted.callback = nullptr;  // samples are queued
    SDL_AudioSpec obtained{};
    {
        const QuietStandardError quiet;
        device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    }
    if (device_ == 0) {
        silence_ = SDL_GetError();
        return false;
    }
    sampleRate_hz_ = obtained.freq;
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void Speaker::closeDevice() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    device_ = 0;
}

int Speaker::msUntilIdle() const {
    if (device_ == 0) return -1;
    const auto now_ms = static_cast<double>(SDL_GetTicks64());
    return std::max(0, static_cast<int>(std::ceil(soundEnd_ms_ + kWakeful_ms - now_ms)));
}

void Speaker::sleepIfIdle() {
    if (device_ != 0 && msUntilIdle() == 0) closeDevice();
}

std::uint32_t Speaker::waitingBytes() const { return device_ != 0 ? SDL_GetQueuedAudioSize(device_) : 0; }

double Speaker::sound(std::span<const Tone> tones) {
    connect();
    const double length_ms = std::accumulate(
        tones.begin(), tones.end(), 0.0, [](double sum, const Tone& tone) { return sum + tone.duration_ms; });
    const auto now_ms = static_cast<double>(SDL_GetTicks64());
    soundEnd_ms_ = std::max(soundEnd_ms_, now_ms) + length_ms;
    if (connected_ && device_ == 0) openDevice();
    if (device_ != 0) {
        const std::vector<std::int16_t> samples = squareWave(tones, sampleRate_hz_, volume_percent_);
        if (!samples.empty()) {
            SDL_QueueAudio(device_, samples.data(), static_cast<Uint32>(samples.size() * sizeof(std::int16_t)));
        }
    }
    return soundEnd_ms_;
}

}  // namespace tambri
