#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Image.h"
#include "profile/UserData.h"

class UnlockableContainer;

// The base of the store's item views: the item's picture while it is unlocked, a lock while it
// is not, and the selection mark. A click on an unlocked item selects it in the profile, except
// while its page shows a purchase.
class StoreItem : public engine::Behaviour, public engine::IPointerClickHandler {
public:
    StoreItem(const StoreItem&) = default;

    // Editor-set.
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::GameObject> lockedIcon;
    engine::Ref<engine::GameObject> selectedIcon;

    // The enumeration value the view shows; 0 before Initialize.
    int Value() const { return _value; }
    virtual bool IsLocked() const = 0;
    void SetSelected(bool isSelected);

    void OnPointerClick(const engine::PointerEventData& eventData) override;

protected:
    StoreItem() = default;

    void Awake() override;
    void OnDestroy() override;

    // Binds the view to `value`: its picture from `spriteKey` ("{0}" is the value) and its lock.
    void Bind(int value, const std::string& spriteKey);

    // The profile change that can lock or unlock this kind of item.
    virtual UserData::Type UnlockChange() const = 0;
    // Writes the item as the profile's selection of its kind.
    virtual void WriteSelection() = 0;
    // Tells the owning page that this view was chosen.
    virtual void NotifyContainer() = 0;

    UserData& _userData = UserData::Instance();

private:
    void RefreshLock();

    int _value = 0;
    engine::Subscription _subscription;
    // Empty on a page that sells nothing.
    engine::Ref<UnlockableContainer> _page;
};
