#pragma once

#include "app/Window.h"
#include "content/SceneAssets.h"

namespace content {

// Between levels: the bars towards the next decoration and the next pan.
class ProgressWindowTemplate {
public:
    ProgressWindowTemplate() = delete;

    static BaseModule::Windows::Window& Make(SceneAssets& assets);
};

}  // namespace content
