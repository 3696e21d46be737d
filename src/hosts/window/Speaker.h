#pragma once

#include <cstdint>
#include <span>

#include "pc/Host.h"

namespace tambri {

// The PC's speaker on the sound device. Timing is kept by the clock, not by the device, so a
// machine without sound (or a muted speaker) takes exactly as long over a tune as one with it.
// The device is open only while tones sound and for a second after: an open device is fed
// silence at its own pace, which costs processor time (here and in the sound server) while the
// program only waits.
class Speaker {
public:
    // A muted speaker, or one at volume 0, never touches the sound system.
    explicit Speaker(int volume_percent, bool muted);
    ~Speaker();
    Speaker(const Speaker&) = delete;
    Speaker& operator=(const Speaker&) = delete;

    // Connects to the sound system, or stays silent when there is none. Separate from
    // construction because a sound server can take a tenth of a second to answer, which the
    // window's first frame should not wait for. Only the first call does anything.
    void open();

    // Starts the tones after those still sounding, opening the device if it sleeps. Returns the
    // time (SDL ticks, ms) at which they will have ended.
    double sound(std::span<const Tone> tones);

    // How long until the device may sleep (ms), or -1 when it already does.
    int msUntilIdle() const;
    // Closes the device once its tones have ended and a second has passed.
    void sleepIfIdle();

    // Whether tones reach a sound device (one is there, and the speaker is not muted).
    bool audible() const { return connected_; }
    bool deviceOpen() const { return device_ != 0; }
    // Bytes still waiting for the device to take them, for measuring how soon a tone starts.
    std::uint32_t waitingBytes() const;

private:
    int volume_percent_ = 0;
    bool muted_ = false;
    bool opened_ = false;
    bool connected_ = false;    // the sound system answered and a device opened
    std::uint32_t device_ = 0;  // SDL_AudioDeviceID; 0 while the device sleeps or there is none
    int sampleRate_hz_ = 48000;
    double soundEnd_ms_ = 0;

    bool openDevice();
    void closeDevice();
};

}  // namespace tambri
