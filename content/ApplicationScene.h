#pragma once

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Settings.h"

namespace content {

// Templates made by the scene builders; they must outlive the scene that copies them.
struct SceneAssets {
    std::vector<std::unique_ptr<engine::GameObject>> templates;
};

// The application's scene: the windows manager with a template for every window id, then the
// application controller, which opens the first screen as it is created.
void BuildApplicationScene(engine::World& world, const engine::Settings& settings,
                           SceneAssets& assets);

}  // namespace content
