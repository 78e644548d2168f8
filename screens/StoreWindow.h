#pragma once

#include <any>
#include <vector>

#include "app/Window.h"
#include "engine/core/Ref.h"
#include "screens/StoreTab.h"

// The store: tabs over the pages of jars, plates and pans. It opens on its first tab.
class StoreWindow : public BaseModule::Windows::Window {
public:
    StoreWindow() = default;
    StoreWindow(const StoreWindow&) = default;

    // Editor-set, in display order.
    std::vector<engine::Ref<StoreTab>> tabs;

    void Show(const std::any& parameters) override;
    // Deselects every tab but `storeTab`.
    void OnTabClicked(const StoreTab& storeTab);
};
