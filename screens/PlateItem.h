/*
 * Adapts the number-based store item to plates: Type casts the number back, and the overrides
 * supply the plate's own change kind and profile access.
 */
#pragma once

#include "engine/core/Ref.h"
#include "profile/PlateType.h"
#include "screens/StoreItem.h"

class PlatesContainer;

// One plate of the store's plate page.
class PlateItem : public StoreItem {
public:
    PlateItem() = default;
    PlateItem(const PlateItem&) = default;

    void Initialize(PlateType plateType);
    PlateType Type() const { return static_cast<PlateType>(Value()); }
    bool IsLocked() const override;

protected:
    void Awake() override;

    UserData::Type UnlockChange() const override { return UserData::Type::UnlockPlate; }
    void WriteSelection() override;
    void NotifyContainer() override;

private:
    // Looked up among the parents in Awake, so items belong under their page.
    engine::Ref<PlatesContainer> _platesContainer;
};
