#pragma once

#include "app/Window.h"
#include "content/SceneAssets.h"

namespace content {

// The bake screen: the order caption, the hints and the bake slider on a tray that rises in.
class BakeWindowTemplate {
public:
    BakeWindowTemplate() = delete;

    static BaseModule::Windows::Window& Make(SceneAssets& assets);
};

}  // namespace content
