#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/input/InputScriptEvent.h"

namespace engine {

// Replays parsed input script events into Input, frame by frame.
class InputScriptPlayer {
public:
    InputScriptPlayer() = default;
    explicit InputScriptPlayer(std::vector<InputScriptEvent> events);

    // Feeds every event that is due by this frame into Input, in script order, and releases
    // keys tapped in an earlier frame. Call once per frame, after Input::BeginFrame().
    void Apply(std::int64_t frame, double gameTime);
    // Every event was applied and no tapped key is still down.
    bool Finished() const;

private:
    struct Tap {
        KeyCode key;
        std::int64_t frame;
    };

    void Feed(const InputScriptEvent& event, std::int64_t frame);

    std::vector<InputScriptEvent> events_;
    size_t next_ = 0;
    std::vector<Tap> taps_;
};

}  // namespace engine
