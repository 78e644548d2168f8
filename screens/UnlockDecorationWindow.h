/*
 * Adapts the general unlock screen to decorations by overriding its hooks, with the profile
 * deciding which decoration is next.
 */
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "screens/UnlockWindow.h"

// Offers the next kitchen decoration; the next order follows.
class UnlockDecorationWindow : public UnlockWindow {
public:
    UnlockDecorationWindow() = default;
    UnlockDecorationWindow(const UnlockDecorationWindow&) = default;

    // Editor-set.
    engine::Ref<engine::Image> decorIcon;

protected:
    std::string_view AdGroup() const override;
    void ShowIcon() override;
    void Skip() override { _userData.SkipDecoration(); }
    void Take() override;
    // Fixed, unlike the pan screen's choice, which can lead here: the chain runs pan, decoration,
    // order.
    BaseModule::Tools::WindowType NextWindow() const override {
        return BaseModule::Tools::WindowType::Order;
    }
};
