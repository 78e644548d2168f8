#pragma once

#include "app/Window.h"
#include "content/SceneAssets.h"

namespace content {

// The two unlock screens share one layout: the item over turning rays, the video button that
// takes it and, after a moment, a way to pass it over.
class UnlockWindowTemplates {
public:
    UnlockWindowTemplates() = delete;

    static constexpr float kSpinClip = 0.5f;

    static BaseModule::Windows::Window& MakePan(SceneAssets& assets);
    static BaseModule::Windows::Window& MakeDecoration(SceneAssets& assets);
};

}  // namespace content
