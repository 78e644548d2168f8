#pragma once

#include "app/Window.h"
#include "content/SceneAssets.h"

namespace content {

// The serve screen: the order card, and Done with the topping hint once toppings are ready.
class ServeWindowTemplate {
public:
    ServeWindowTemplate() = delete;

    static BaseModule::Windows::Window& Make(SceneAssets& assets);
};

}  // namespace content
