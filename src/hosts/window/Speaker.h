#pragma once

#include <cstdint>
#include <span>

#include "pc/Host.h"

namespace tambri {

// The PC's speaker on the sound device. Timing is kept by the clock, not by the device, so a
// machine without sound (or a muted speaker) takes exactly as long over a tune as one with it.
class Speaker {
public:
    // A muted speaker, or one at volume 0, never touches the sound system.
    explicit Speaker(int volume_percent, bool muted);
    ~Speaker();
    Speaker(const Speaker&) = delete;
    Speaker& operator=(const Speaker&) = delete;

    // Opens the sound device, or stays silent when there is none. Separate from construction
    // because a sound server can take a tenth of a second to answer, which the window's first
    // frame should not wait for. Only the first call does anything.
    void open();

    // Starts the tones after those still sounding. Returns the time (SDL ticks, ms) at which
    // they will have ended.
    double sound(std::span<const Tone> tones);

    bool audible() const { return device_ != 0; }
    // Bytes still waiting for the device to take them, for measuring how soon a tone starts.
    std::uint32_t waitingBytes() const;

private:
    int volume_percent_ = 0;
    bool muted_ = false;
    bool opened_ = false;
    std::uint32_t device_ = 0;  // SDL_AudioDeviceID; 0 when silent
    int sampleRate_hz_ = 48000;
    double soundEnd_ms_ = 0;
};

}  // namespace tambri
