#pragma once

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/StoreConfig.h"
#include "screens/StoreContainer.h"

// A store page whose locked items can be bought: the unlock button takes the price, a
// highlight hops at random over the locked items, one step per locked item, and the item it
// stops on is unlocked and selected. The item is settled when the coins are taken, so a page
// closed or hidden during the highlight still grants what was paid for.
class UnlockableContainer : public StoreContainer {
public:
    static constexpr double HighlightStep = 0.2;

    UnlockableContainer(const UnlockableContainer&) = default;

    // Editor-set. Without a configuration the shipped prices apply.
    std::shared_ptr<StoreConfig> storeConfig;
    engine::Ref<engine::Button> unlockButton;
    engine::Ref<engine::Text> unlockCost;

    bool IsUnlocking() const { return _unlocking; }

protected:
    UnlockableContainer() = default;

    void Awake() override;
    void OnDisable() override;

    virtual int Price() const = 0;
    virtual bool HasLockedItem() const = 0;
    // Unlocks and selects the item of that value in the profile.
    virtual void Unlock(int value) = 0;

private:
    void OnUnlockClicked();
    engine::Routine Highlight();
    void FinishUnlock();
    void ShowUnlockButton();

    engine::Subscription _unlockClick;
    // The views the highlight visits, in order; the last one is the item paid for.
    std::vector<engine::Ref<StoreItem>> _picks;
    int _paidValue = 0;
    bool _unlocking = false;
};
