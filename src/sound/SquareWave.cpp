#include "sound/SquareWave.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tambri {

namespace {

bool sounds(const Tone& tone, int sampleRate_hz) {
    // A wave above half the sample rate cannot be sampled; it would come out as a false note.
    return tone.frequency_hz > 0 && tone.frequency_hz < sampleRate_hz / 2.0;
}

// 0 to 1 over a ramp of `length` samples, smooth at both ends (a quarter of a sine, squared).
double rampGain(long long position, long long length) {
    if (position >= length) return 1.0;
    const double share = static_cast<double>(position) / static_cast<double>(length);
    const double sine = std::sin(share * std::numbers::pi / 2);
    return sine * sine;
}

}  // namespace

std::vector<std::int16_t> squareWave(std::span<const Tone> tones, int sampleRate_hz, int volume_percent) {
    // Each tone ends at the sample its running total of milliseconds falls on, so that rounding
    // never piles up over a long tune.
    std::vector<long long> ends;
    double total_ms = 0;
    for (const Tone& tone : tones) {
        total_ms += std::max(tone.duration_ms, 0.0);
        ends.push_back(std::llround(total_ms * sampleRate_hz / 1000.0));
    }
    std::vector<std::int16_t> samples(static_cast<std::size_t>(ends.empty() ? 0 : ends.back()), 0);

    const double height = 32767.0 * kLoudestShare * std::clamp(volume_percent, 0, 100) / 100.0;
    const long long rampSamples = std::max(1LL, std::llround(kRamp_ms * sampleRate_hz / 1000.0));
    std::size_t index = 0;
    long long start = 0;
    while (index < tones.size()) {
        if (!sounds(tones[index], sampleRate_hz)) {
            start = ends[index++];
            continue;
        }
        // A stretch of sound: this tone and the sounding ones straight after it.
        const long long stretchStart = start;
        std::size_t last = index;
        while (last + 1 < tones.size() && sounds(tones[last + 1], sampleRate_hz)) ++last;
        const long long stretchEnd = ends[last];
        // A very short sound gets shorter ramps, so that it still reaches its height.
        const long long ramp = std::min(rampSamples, (stretchEnd - stretchStart) / 2);

        double phase = 0;  // in cycles, 0 to 1
        for (; index <= last; ++index) {
            const double step = tones[index].frequency_hz / sampleRate_hz;
            for (long long at = start; at < ends[index]; ++at) {
                const double gain = std::min(rampGain(at - stretchStart, ramp), rampGain(stretchEnd - 1 - at, ramp));
                const double level = phase < 0.5 ? height : -height;
                samples[static_cast<std::size_t>(at)] = static_cast<std::int16_t>(std::lround(level * gain));
                phase += step;
                phase -= std::floor(phase);
            }
            start = ends[index];
        }
    }
    return samples;
}

}  // namespace tambri
