#pragma once

#include "engine/core/World.h"

namespace engine {

// Saves the current preferences at the end of every frame that changed them, so the writes of
// one frame cost one durable save and land together: a kill at any moment leaves the profile as
// it was after some whole frame. Joins the world for its lifetime.
class PreferencesFrameSave final : public IFrameSystem {
public:
    explicit PreferencesFrameSave(World& world);
    ~PreferencesFrameSave() override;
    PreferencesFrameSave(const PreferencesFrameSave&) = delete;
    PreferencesFrameSave& operator=(const PreferencesFrameSave&) = delete;

    void EndFrame() override;

private:
    World& world_;
};

}  // namespace engine
