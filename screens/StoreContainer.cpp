/*
 * Keeps a store page in step with the profile. Awake subscribes to changes, has the subclass build
 * its items and draws the preview; later changes of the page's own kind redraw it.
 */
#include "screens/StoreContainer.h"

#include "base/tools/ResourceManager.h"

void StoreContainer::Awake() {
    _subscription =
        _userData.onChanged.Subscribe([this](UserData::Type type) { OnUserDataChanged(type); });
    BuildItems();
    UpdatePreview();
}

void StoreContainer::OnDestroy() {
    _subscription.Reset();
}

void StoreContainer::OnUserDataChanged(UserData::Type type) {
    if (type == SelectionChange())
        UpdatePreview();
}

void StoreContainer::AddItem(StoreItem& item, bool isSelected) {
    _items.emplace_back(item);
    item.SetSelected(isSelected);
}

void StoreContainer::MoveSelectionTo(const StoreItem& item) {
    // Views are compared by address, so an item that was never added would clear the mark from
    // each view.
    for (const engine::Ref<StoreItem>& view : _items)
        if (view)
            view->SetSelected(view.Get() == &item);
}

void StoreContainer::UpdatePreview() {
    engine::Image* image = preview.Get();
    if (!image)
        return;
    auto* resources = BaseModule::Tools::ResourceManager::Instance();
    // Without a resource manager the preview is emptied rather than left on an old picture.
    image->sprite = resources ? resources->GetSprite(SelectedSpriteKey()) : nullptr;
}
