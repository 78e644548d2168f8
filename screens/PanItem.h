/*
 * Adapts the number-based store item to pans: Type casts the number back, and the overrides supply
 * the pan's own change kind and profile access.
 */
#pragma once

#include "engine/core/Ref.h"
#include "profile/PanType.h"
#include "screens/StoreItem.h"

class PansContainer;

// One pan of the store's pan page.
class PanItem : public StoreItem {
public:
    PanItem() = default;
    PanItem(const PanItem&) = default;

    void Initialize(PanType panType);
    PanType Type() const { return static_cast<PanType>(Value()); }
    bool IsLocked() const override;

protected:
    void Awake() override;

    UserData::Type UnlockChange() const override { return UserData::Type::UnlockPan; }
    void WriteSelection() override;
    void NotifyContainer() override;

private:
    // Looked up among the parents in Awake; without it clicks go nowhere.
    engine::Ref<PansContainer> _pansContainer;
};
