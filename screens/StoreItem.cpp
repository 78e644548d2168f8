/*
 * Keeps one store item's picture and lock in step with the profile and turns clicks into
 * selections. Bind sets the value and picture, and the subscription made in Awake refreshes the
 * lock later; what counts as locked, and how a selection is written, is left to the derived view.
 */
#include "screens/StoreItem.h"

#include "base/tools/ResourceManager.h"
#include "engine/core/Format.h"
#include "screens/UnlockableContainer.h"

void StoreItem::Awake() {
    _page = GetComponentInParent<UnlockableContainer>();
    _subscription = _userData.onChanged.Subscribe([this](UserData::Type type) {
        // A view still at 0 has no item whose lock could be looked up.
        if (type == UnlockChange() && _value != 0)
            RefreshLock();
    });
}

void StoreItem::OnDestroy() {
    _subscription.Reset();
}

void StoreItem::Bind(int value, const std::string& spriteKey) {
    _value = value;
    if (engine::Image* image = icon.Get()) {
        auto* resources = BaseModule::Tools::ResourceManager::Instance();
        image->sprite =
            resources ? resources->GetSprite(engine::Format(spriteKey, value)) : nullptr;
    }
    RefreshLock();
}

void StoreItem::RefreshLock() {
    const bool locked = IsLocked();
    if (engine::Image* image = icon.Get())
        image->gameObject().SetActive(!locked);
    if (engine::GameObject* lockObject = lockedIcon.Get())
        lockObject->SetActive(locked);
}

void StoreItem::SetSelected(bool isSelected) {
    if (engine::GameObject* mark = selectedIcon.Get())
        mark->SetActive(isSelected);
}

void StoreItem::OnPointerClick(const engine::PointerEventData&) {
    if (_value == 0 || IsLocked())
        return;
    // The profile already holds the bought item as its selection while the highlight runs; a click
    // would overwrite it.
    if (const UnlockableContainer* page = _page.Get(); page && page->IsUnlocking())
        return;
    WriteSelection();
    SetSelected(true);
    NotifyContainer();
}
