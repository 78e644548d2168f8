#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "screens/UnlockWindow.h"

// Offers the next pan. The decoration unlock follows when it is due, else the next order.
class UnlockPanWindow : public UnlockWindow {
public:
    UnlockPanWindow() = default;
    UnlockPanWindow(const UnlockPanWindow&) = default;

    // Editor-set.
    engine::Ref<engine::Image> panIcon;

protected:
    std::string_view AdGroup() const override;
    void ShowIcon() override;
    void Skip() override { _userData.SkipPan(); }
    void Take() override;
    BaseModule::Tools::WindowType NextWindow() const override;
};
