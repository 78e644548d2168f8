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
// stops on is unlocked and selected. The click draws the item and saves it with the coins in
// one durable save, so a kill at any moment leaves the purchase whole or not made; the
// highlight only shows what the profile already holds, and the views learn of the item when
// it ends (at once when the page is closed or hidden during it). While it runs the page takes
// no other selection.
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
    // The profile changes of the unlock, raised when the highlight has shown it.
    std::vector<UserData::Type> _unannounced;
    bool _unlocking = false;
};
