#pragma once

#include "app/Window.h"
#include "content/SceneAssets.h"

namespace content {

// The pour screen: the order card, a row of colour pickers, the hint and Next, which shows
// once the pancake is filled enough.
class GameWindowTemplate {
public:
    GameWindowTemplate() = delete;

    static BaseModule::Windows::Window& Make(SceneAssets& assets);
};

}  // namespace content
