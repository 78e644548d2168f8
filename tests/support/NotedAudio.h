#pragma once

#include <string>
#include <vector>

#include "engine/audio/IAudioDevice.h"

namespace testing_support {

// Notes every sound asked for, so a test can tell what the player would have heard.
class NotedAudio : public engine::IAudioDevice {
public:
    std::vector<std::string> played;  // "click", "sizzle (loop)"...
    int playing = 0;

    int Play(const std::string& clip, bool loop) override {
        played.push_back(clip + (loop ? " (loop)" : ""));
        ++playing;
        return next_++;
    }
    void Stop(int) override { --playing; }
    void StopAll() override { playing = 0; }

private:
    int next_ = 0;
};

}  // namespace testing_support
