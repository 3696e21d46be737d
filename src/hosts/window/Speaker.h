#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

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

    // Connects to the sound system, or stays silent when there is none; the device then sleeps
    // until a tone sounds. The first tone does this itself: a program that never sounds one
    // never touches the sound system, and a sound server's tenth of a second to answer delays
    // nothing else. Only the first call does anything.
    void open();

    // Starts the tones after those still sounding, opening the device if it sleeps. Returns the
    // time (SDL ticks, ms) at which they will have ended.
    double sound(std::span<const Tone> tones);

    // Once, after no sound device could be had: a line for the person saying so and why, the
    // sound libraries' own messages having been kept off standard error.
    std::optional<std::string> takeNotice();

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
    bool connected_ = false;  // the sound system answered and a device opened
    std::string silence_;     // why no device could be had; empty while none has failed
    bool noticeTaken_ = false;
    std::uint32_t device_ = 0;  // SDL_AudioDeviceID; 0 while the device sleeps or there is none
    int sampleRate_hz_ = 48000;
    double soundEnd_ms_ = 0;

    // Starts the sound system and opens the device, leaving it awake.
    void connect();
    bool openDevice();
    void closeDevice();
};

}  // namespace tambri
