#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using engine::AudioMixer;

std::filesystem::path Sounds() {
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path() /
           "assets" / "sounds";
}

// The samples of one of the game's 16-bit PCM clips: the "data" chunk of the RIFF file.
std::vector<int16_t> ReadClip(const std::string& name) {
    std::ifstream file(Sounds() / (name + ".wav"), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), {}};
    for (size_t at = 12; at + 8 <= bytes.size();) {
        uint32_t size = 0;
        std::memcpy(&size, bytes.data() + at + 4, 4);
        if (bytes.compare(at, 4, "data") == 0) {
            std::vector<int16_t> samples(std::min<size_t>(size, bytes.size() - at - 8) / 2);
            std::memcpy(samples.data(), bytes.data() + at + 8, samples.size() * 2);
            return samples;
        }
        at += 8 + size + (size & 1);
    }
    ADD_FAILURE() << name << " has no samples";
    return {};
}

std::vector<int16_t> Mixed(AudioMixer& mixer, size_t samples) {
    std::vector<int16_t> out(samples);
    mixer.Mix(out);
    return out;
}

int Peak(const std::vector<int16_t>& samples) {
    int peak = 0;
    for (int16_t s : samples)
        peak = std::max(peak, std::abs(int{s}));
    return peak;
}

// The most the game can sound at once: every one of its effects starting together, the loops
// among them, and again with each one starting a little later than the one before.
TEST(AudioMixer, TheGamesLoudestOverlapNeverReachesFullScale) {
    const char* names[] = {"pour",  "sizzle", "flip", "topping_drop", "click",
                           "coins", "glad",   "sad",  "unlock"};
    std::vector<std::vector<int16_t>> clips;
    for (const char* name : names)
        clips.push_back(ReadClip(name));
    for (size_t stagger : {size_t{0}, size_t{37}}) {
        AudioMixer mixer;
        std::vector<int16_t> mix;
        for (const auto& clip : clips) {
            ASSERT_GE(mixer.Play(clip, /*loop=*/false), 0);
            const auto part = Mixed(mixer, stagger + 1);
            mix.insert(mix.end(), part.begin(), part.end());
        }
        const auto rest = Mixed(mixer, 22050 * 2);
        mix.insert(mix.end(), rest.begin(), rest.end());
        EXPECT_LT(Peak(mix), 32767) << "stagger " << stagger;
        EXPECT_GT(Peak(mix), 20000) << "stagger " << stagger;  // limited, not silenced
    }
    // Beyond the game: every voice at full scale, both signs.
    std::vector<int16_t> square(1000);
    for (size_t i = 0; i < square.size(); ++i)
        square[i] = (i / 10) % 2 ? int16_t{-32768} : int16_t{32767};
    AudioMixer mixer;
    while (mixer.Play(square, /*loop=*/true) >= 0) {
    }
    EXPECT_LE(Peak(Mixed(mixer, 5000)), static_cast<int>(AudioMixer::kCeiling * 32767) + 1);
}

// The jingle of a glad buyer with the coins, the overlap heard after every level, fits in the
// headroom: the limiter leaves it as it is.
TEST(AudioMixer, TwoEffectsTogetherPassUnlimited) {
    const auto glad = ReadClip("glad");
    const auto coins = ReadClip("coins");
    AudioMixer mixer;
    mixer.Play(glad, false);
    mixer.Play(coins, false);
    const auto mix = Mixed(mixer, std::max(glad.size(), coins.size()));
    for (size_t i = 0; i < mix.size(); ++i) {
        const float sum = (i < glad.size() ? glad[i] : 0) + (i < coins.size() ? coins[i] : 0);
        ASSERT_NEAR(mix[i], sum * AudioMixer::kVoiceGain, 1.0f) << "sample " << i;
    }
}

TEST(AudioMixer, VoicesEndLoopAndStop) {
    const std::vector<int16_t> once{1000, 1000};
    const std::vector<int16_t> loop{2000};
    AudioMixer mixer;
    const int first = mixer.Play(once, false);
    const int looping = mixer.Play(loop, true);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(looping, 1);
    EXPECT_EQ(mixer.Play({}, false), -1);
    Mixed(mixer, 2);
    EXPECT_FALSE(mixer.IsPlaying(first));  // its voice is free for the next clip
    EXPECT_EQ(mixer.Play(once, false), 0);
    mixer.Stop(0);
    const auto later = Mixed(mixer, 3);
    EXPECT_EQ(later, std::vector<int16_t>(3, static_cast<int16_t>(2000 * AudioMixer::kVoiceGain)));
    mixer.StopAll();
    EXPECT_EQ(Mixed(mixer, 2), std::vector<int16_t>(2, 0));
    for (int voice = 0; voice < AudioMixer::kVoices; ++voice)
        EXPECT_EQ(mixer.Play(loop, true), voice);
    EXPECT_EQ(mixer.Play(loop, true), -1);
}

}  // namespace
