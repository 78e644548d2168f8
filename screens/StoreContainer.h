#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "profile/UserData.h"
#include "screens/StoreItem.h"

// The base of the store's pages: one item view per value of the page's kind, the selection
// mark on one of them and a large preview of the profile's selected item. A page is built
// when it is created, so every opening of the store shows the profile as it is.
class StoreContainer : public engine::Behaviour {
public:
    StoreContainer(const StoreContainer&) = default;

    // Editor-set.
    engine::Ref<engine::Image> preview;

protected:
    StoreContainer() = default;

    void Awake() override;
    void OnDestroy() override;

    // Creates the item views with AddItem, in ascending order of their values.
    virtual void BuildItems() = 0;
    // The profile change that selects another item of this kind.
    virtual UserData::Type SelectionChange() const = 0;
    // The sprite key of the profile's selected item of this kind.
    virtual std::string SelectedSpriteKey() const = 0;
    virtual void OnUserDataChanged(UserData::Type type);

    void AddItem(StoreItem& item, bool isSelected);
    // Shows the mark on `item` only.
    void MoveSelectionTo(const StoreItem& item);

    std::vector<engine::Ref<StoreItem>> _items;
    UserData& _userData = UserData::Instance();

private:
    void UpdatePreview();

    engine::Subscription _subscription;
};
