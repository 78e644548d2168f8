/*
 * Fills the plate page with one item view per plate type and marks the one selected in the
 * profile. The page's preview key, price and unlocking come from the same profile and the store
 * configuration.
 */
#include "screens/PlatesContainer.h"

#include "engine/core/Format.h"
#include "engine/core/Objects.h"

void PlatesContainer::BuildItems() {
    const PlateItem* itemTemplate = plateItemTemplate.Get();
    if (!itemTemplate)
        return;
    for (PlateType type : AllPlateTypes()) {
        auto& item = engine::Instantiate(*itemTemplate, plateContainer.Get());
        item.Initialize(type);
        AddItem(item, type == _userData.Plate());
    }
}

std::string PlatesContainer::SelectedSpriteKey() const {
    // Plate value 3 gives the key "Plates-tableware 3".
    return engine::Format("Plates-tableware {0}", static_cast<int>(_userData.Plate()));
}

int PlatesContainer::Price() const {
    // Without a configuration the price falls back to the struct's default of 200 coins.
    return storeConfig ? storeConfig->unlockPlateCost : StoreConfig{}.unlockPlateCost;
}

void PlatesContainer::Unlock(int value) {
    _userData.UnlockPlate(static_cast<PlateType>(value));
}

void PlatesContainer::OnPlateItemClicked(PlateItem& plateItem) {
    MoveSelectionTo(plateItem);
}
