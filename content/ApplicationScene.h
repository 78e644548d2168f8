#pragma once

#include "content/SceneAssets.h"
#include "engine/core/World.h"
#include "engine/platform/Settings.h"

namespace content {

// The application's scene: the services (sprites, texts, statistics, ads, UI events), the
// kitchen, the windows manager on the UI canvas with a template for every window id, and last
// the application controller, which opens the first screen once the services have started.
void BuildApplicationScene(engine::World& world, const engine::Settings& settings,
                           SceneAssets& assets);

// The same without the statistics and ads services: sprites and texts, UI events, the
// kitchen, the windows and the start.
void BuildGameScene(engine::World& world, const engine::Settings& settings, SceneAssets& assets);

}  // namespace content
