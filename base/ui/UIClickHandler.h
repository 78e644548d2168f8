#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/ui/IPointerClickHandler.h"

namespace BaseModule::Tools::UI {

// Passes clicks on its UI element on to whoever listens, such as a link in a text.
class UIClickHandler : public engine::Behaviour, public engine::IPointerClickHandler {
public:
    class PointerClickEvent : public engine::Event<> {};

    UIClickHandler() = default;
    UIClickHandler(const UIClickHandler&) = default;

    PointerClickEvent onClick;

    void OnPointerClick(const engine::PointerEventData& eventData) override;
};

}  // namespace BaseModule::Tools::UI
