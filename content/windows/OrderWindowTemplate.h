#pragma once

#include "app/Window.h"
#include "content/SceneAssets.h"

namespace content {

// The order screen: coins, the store button with its badge, the order bubble above the buyer
// and the tap hint. Its root plays a short clip on opening whose start shows the order.
class OrderWindowTemplate {
public:
    OrderWindowTemplate() = delete;

    static constexpr float kBubbleClip = 0.45f;

    static BaseModule::Windows::Window& Make(SceneAssets& assets);
};

}  // namespace content
