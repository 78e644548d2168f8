/*
 * Declares the page that plugs plates into the shared store logic: the base class asks it for
 * items, price, lock state and sprite key, and it answers from the profile and its editor-set
 * references.
 */
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "screens/PlateItem.h"
#include "screens/UnlockableContainer.h"

// The store's plate page: plates are selected here and unlocked for coins.
class PlatesContainer : public UnlockableContainer {
public:
    PlatesContainer() = default;
    PlatesContainer(const PlatesContainer&) = default;

    // Editor-set.
    engine::Ref<engine::Transform> plateContainer;
    engine::Ref<PlateItem> plateItemTemplate;

    // Moves the mark only; the profile's selection is not written here.
    void OnPlateItemClicked(PlateItem& plateItem);

protected:
    void BuildItems() override;
    // StoreContainer redraws the preview when the profile reports this kind of change.
    UserData::Type SelectionChange() const override { return UserData::Type::Plate; }
    std::string SelectedSpriteKey() const override;
    int Price() const override;
    bool HasLockedItem() const override { return _userData.HasLockedPlate(); }
    void Unlock(int value) override;
};
