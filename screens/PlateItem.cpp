/*
 * Ties a store item to one plate type: Bind receives the type's number and sprite key pattern,
 * while lock state and selection go through the profile.
 */
#include "screens/PlateItem.h"

#include <algorithm>

#include "screens/PlatesContainer.h"

void PlateItem::Awake() {
    StoreItem::Awake();
    _platesContainer = GetComponentInParent<PlatesContainer>();
}

void PlateItem::Initialize(PlateType plateType) {
    Bind(static_cast<int>(plateType), "Plates-tableware {0}");
}

// Repeated entries in the unlocked list don't matter, as one match is enough.
bool PlateItem::IsLocked() const {
    const std::vector<PlateType> unlocked = _userData.UnlockedPlates();
    return std::find(unlocked.begin(), unlocked.end(), Type()) == unlocked.end();
}

void PlateItem::WriteSelection() {
    _userData.SetPlate(Type());
}

void PlateItem::NotifyContainer() {
    if (PlatesContainer* container = _platesContainer.Get())
        container->OnPlateItemClicked(*this);
}
