#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

class GameWindow;

// One batter colour button of the pour screen; a click makes its colour the jar's. Its
// Animation, when it has one, holds the pop-in clips of the row's places in order: the n-th
// picker plays the n-th, so the row pops in one after another.
class ColorPicker : public engine::Behaviour, public engine::IPointerClickHandler {
public:
    // Editor-set.
    engine::Ref<engine::Image> colorBase;
    // Exactly one of the two objects is active.
    engine::Ref<engine::Image> selectedBackground;
    engine::Ref<engine::Image> deselectedBackground;
    // Optional: the selected picker's tick, white but on batter too light for it to show, and
    // what the selected picker lifts (its ring, disc and tick) by `selectedLift` units.
    engine::Ref<engine::Image> tick;
    engine::Color tickOnLight = engine::Color::black();
    engine::Ref<engine::RectTransform> face;
    float selectedLift = 0;

    engine::Color Color() const { return _color; }

    void Initialize(engine::Color color);
    void SetSelected(bool isSelected);
    void OnPointerClick(const engine::PointerEventData& eventData) override;

protected:
    void Awake() override;

private:
    engine::Color _color;
    engine::Ref<GameWindow> _gameWindow;
};
