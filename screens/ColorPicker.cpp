/*
 * Shows one colour and its selected state, and passes clicks to the GameWindow above it. A click
 * does not select the picker by itself: the window's ChangeColor calls SetSelected on the whole
 * row.
 */
#include "screens/ColorPicker.h"

#include "engine/core/GameObject.h"
#include "screens/GameWindow.h"

void ColorPicker::Awake() {
    _gameWindow = GetComponentInParent<GameWindow>();
}

void ColorPicker::Initialize(engine::Color color) {
    _color = color;
    if (engine::Image* base = colorBase.Get())
        base->color = color;
    // Only the palest batters (vanilla) are lighter than the tick's white would show on.
    const float lightness = 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
    // A pale (1, 0.95, 0.8) weighs about 0.95 and takes tickOnLight; a yellow (1, 0.8, 0.2) weighs
    // about 0.79 and keeps white.
    if (engine::Image* mark = tick.Get())
        mark->color = lightness > 0.9f ? tickOnLight : engine::Color::white();
}

void ColorPicker::SetSelected(bool isSelected) {
    if (engine::Image* selected = selectedBackground.Get())
        selected->gameObject().SetActive(isSelected);
    if (engine::Image* deselected = deselectedBackground.Get())
        deselected->gameObject().SetActive(!isSelected);
    if (engine::Image* mark = tick.Get())
        mark->gameObject().SetActive(isSelected);
    // Sets both coordinates, so the face has to rest at (0, 0) in its parent.
    if (engine::RectTransform* lifted = face.Get())
        lifted->SetAnchoredPosition({0, isSelected ? selectedLift : 0});
}

void ColorPicker::OnPointerClick(const engine::PointerEventData&) {
    if (GameWindow* window = _gameWindow.Get())
        window->ChangeColor(*this);
}
