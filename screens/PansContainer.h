#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "screens/PanItem.h"
#include "screens/StoreContainer.h"

// The store's pan page: pans are only selected here; level progress unlocks them.
class PansContainer : public StoreContainer {
public:
    PansContainer() = default;
    PansContainer(const PansContainer&) = default;

    // Editor-set.
    engine::Ref<engine::Transform> container;
    engine::Ref<PanItem> panItemTemplate;

    void OnPanItemClicked(PanItem& panItem);

protected:
    void BuildItems() override;
    UserData::Type SelectionChange() const override { return UserData::Type::Pan; }
    std::string SelectedSpriteKey() const override;
};
