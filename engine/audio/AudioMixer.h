#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <span>

namespace engine {

// Mixes the playing sound effects into 16-bit samples. Each voice enters at a fixed headroom
// gain, so two effects at their loudest overlap untouched; a peak limiter turns down the sum
// of more, the moment it would pass the ceiling, and lets the gain recover over a few tens of
// milliseconds. No sample of the mix ever reaches full scale, whatever plays at once.
//
// Play and Stop come from the main thread, Mix from the device's; the clips' samples must
// outlive their voices.
class AudioMixer {
public:
    static constexpr int kVoices = 16;
    // The gain of every voice: the game's clips peak at 0.8 of full scale, so two fit.
    static constexpr float kVoiceGain = 0.55f;
    // The limiter's ceiling, a fraction of full scale (about -1 dB).
    static constexpr float kCeiling = 0.89f;

    // Interleaved samples in the device's channel layout.
    using Clip = std::span<const int16_t>;

    // Starts the clip on the first free voice; the voice, or -1 when all are busy or the clip
    // is empty.
    int Play(Clip clip, bool loop);
    void Stop(int voice);
    void StopAll();
    bool IsPlaying(int voice) const;

    // Fills `out` with the next samples of the mix; silence when nothing plays.
    void Mix(std::span<int16_t> out);

private:
    struct Voice {
        Clip clip;
        size_t at = 0;
        bool loop = false;
    };

    mutable std::mutex mutex_;
    std::array<Voice, kVoices> voices_{};
    // The limiter's gain on the sum; 1 when it has nothing to hold back.
    float limit_ = 1.0f;
};

}  // namespace engine
