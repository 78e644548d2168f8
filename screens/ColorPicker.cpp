/*
 * Paints one colour button and forwards its click to the pour screen above it, which answers by
 * calling SetSelected on its pickers.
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
}

void ColorPicker::SetSelected(bool isSelected) {
    if (engine::Image* selected = selectedBackground.Get())
        selected->gameObject().SetActive(isSelected);
    if (engine::Image* deselected = deselectedBackground.Get())
        deselected->gameObject().SetActive(!isSelected);
}

// The click doesn't mark this picker directly; the window's ChangeColor does, so the previous one
// is cleared in the same pass.
void ColorPicker::OnPointerClick(const engine::PointerEventData&) {
    if (GameWindow* window = _gameWindow.Get())
        window->ChangeColor(*this);
}
