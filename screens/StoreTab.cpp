#include "screens/StoreTab.h"

#include "screens/StoreWindow.h"

void StoreTab::Awake() {
    _storeWindow = GetComponentInParent<StoreWindow>();
}

void StoreTab::SetSelected(bool isSelected) {
    _isSelected = isSelected;
    if (engine::Image* icon = tabIcon.Get())
        icon->overrideSprite = isSelected ? selectedSprite : nullptr;
    if (engine::GameObject* page = storeContainer.Get())
        page->SetActive(isSelected);
    if (isSelected)
        transform().SetAsLastSibling();
    if (engine::Text* title = tabTitle.Get()) {
        title->color = isSelected ? activeTitleColor : engine::Color::white();
        // The ink ring is for white on the plain tab; round the active colour it would blot.
        title->outlineColor.a = isSelected ? 0.0f : 1.0f;
    }
}

void StoreTab::OnPointerClick(const engine::PointerEventData&) {
    SetSelected(true);
    if (StoreWindow* window = _storeWindow.Get())
        window->OnTabClicked(*this);
}
