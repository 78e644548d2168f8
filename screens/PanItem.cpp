/*
 * Ties a store item to one pan type: Bind receives the type's number and sprite key pattern, while
 * lock state and selection go through the profile.
 */
#include "screens/PanItem.h"

#include <algorithm>

#include "screens/PansContainer.h"

void PanItem::Awake() {
    StoreItem::Awake();
    _pansContainer = GetComponentInParent<PansContainer>();
}

void PanItem::Initialize(PanType panType) {
    Bind(static_cast<int>(panType), "PanProgress-pan{0}");
}

// A pan is locked exactly when the profile's list lacks it.
bool PanItem::IsLocked() const {
    const std::vector<PanType> unlocked = _userData.UnlockedPans();
    return std::find(unlocked.begin(), unlocked.end(), Type()) == unlocked.end();
}

void PanItem::WriteSelection() {
    _userData.SetPan(Type());
}

void PanItem::NotifyContainer() {
    if (PansContainer* container = _pansContainer.Get())
        container->OnPanItemClicked(*this);
}
