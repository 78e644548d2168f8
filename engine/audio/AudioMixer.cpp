/*
 * Keeps a fixed table of voices and adds them up sample by sample. Play and Stop edit the table
 * and Mix reads it, where an empty clip marks a free voice. One mutex guards it all, and Mix holds
 * it for the whole buffer, so a start or stop takes effect between buffers.
 */
#include "engine/audio/AudioMixer.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kFullScale = 32767.0f;
// Per sample, the limiter's gain closes this share of its distance back to 1: at 22,050 Hz in
// stereo it is most of the way back after about 50 ms.
constexpr float kRelease = 0.0005f;

}  // namespace

int AudioMixer::Play(Clip clip, bool loop) {
    if (clip.empty())
        return -1;
    std::lock_guard lock(mutex_);
    for (int voice = 0; voice < kVoices; ++voice) {
        Voice& v = voices_[static_cast<size_t>(voice)];
        if (v.clip.empty()) {
            v = Voice{clip, 0, loop};
            return voice;
        }
    }
    return -1;
}

void AudioMixer::Stop(int voice) {
    if (voice < 0 || voice >= kVoices)
        return;
    std::lock_guard lock(mutex_);
    voices_[static_cast<size_t>(voice)] = Voice{};
}

void AudioMixer::StopAll() {
    std::lock_guard lock(mutex_);
    voices_.fill(Voice{});
}

bool AudioMixer::IsPlaying(int voice) const {
    if (voice < 0 || voice >= kVoices)
        return false;
    std::lock_guard lock(mutex_);
    return !voices_[static_cast<size_t>(voice)].clip.empty();
}

void AudioMixer::Mix(std::span<int16_t> out) {
    std::lock_guard lock(mutex_);
    for (int16_t& sample : out) {
        float sum = 0.0f;
        for (Voice& v : voices_) {
            if (v.clip.empty())
                continue;
            sum += static_cast<float>(v.clip[v.at]);
            // Wrapping or freeing the voice right after the read keeps `at` inside the clip for
            // the next sample.
            if (++v.at == v.clip.size()) {
                if (v.loop)
                    v.at = 0;
                else
                    v = Voice{};
            }
        }
        const float level = sum * kVoiceGain / kFullScale;
        // Three voices at 0.8 give 3 * 0.8 * 0.55 = 1.32, so the gain falls at once to 0.89 /
        // 1.32, about 0.67.
        if (std::abs(level * limit_) > kCeiling)
            limit_ = kCeiling / std::abs(level);
        sample = static_cast<int16_t>(std::lround(level * limit_ * kFullScale));
        limit_ += (1.0f - limit_) * kRelease;
    }
}

}  // namespace engine
