#pragma once

#include "app/Window.h"
#include "content/SceneAssets.h"

namespace content {

// The result panel: the verdict, the three phase ticks, the award and its tripling video.
class ResultWindowTemplate {
public:
    ResultWindowTemplate() = delete;

    static BaseModule::Windows::Window& Make(SceneAssets& assets);
};

}  // namespace content
