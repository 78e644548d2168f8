#pragma once

#include "app/Window.h"
#include "content/SceneAssets.h"

namespace content {

// The store popup: coins, three tabs and their pages of jars, plates and pans.
class StoreWindowTemplate {
public:
    StoreWindowTemplate() = delete;

    static BaseModule::Windows::Window& Make(SceneAssets& assets);
};

}  // namespace content
