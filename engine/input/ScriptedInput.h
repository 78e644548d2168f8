#pragma once

#include <utility>

#include "engine/core/World.h"
#include "engine/input/InputScriptPlayer.h"

namespace engine {

// The headless backend's input: replays a script into Input at the start of every frame.
class ScriptedInput : public IFrameSystem {
public:
    ScriptedInput(World& world, InputScriptPlayer player)
        : world_(world), player_(std::move(player)) {}
    void PollInput() override { player_.Apply(world_.frameCount(), world_.time()); }
    bool Finished() const { return player_.Finished(); }

private:
    World& world_;
    InputScriptPlayer player_;
};

}  // namespace engine
