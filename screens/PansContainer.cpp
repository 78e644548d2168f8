/*
 * Fills the pan page with one item per pan type, flagging the profile's current pan, and moves the
 * selection when an item reports a click.
 */
#include "screens/PansContainer.h"

#include "engine/core/Format.h"
#include "engine/core/Objects.h"

void PansContainer::BuildItems() {
    const PanItem* itemTemplate = panItemTemplate.Get();
    if (!itemTemplate)
        return;
    for (PanType type : AllPanTypes()) {
        auto& item = engine::Instantiate(*itemTemplate, container.Get());
        item.Initialize(type);
        AddItem(item, type == _userData.Pan());
    }
}

// Must follow the same pattern as PanItem::Initialize.
std::string PansContainer::SelectedSpriteKey() const {
    return engine::Format("PanProgress-pan{0}", static_cast<int>(_userData.Pan()));
}

void PansContainer::OnPanItemClicked(PanItem& panItem) {
    MoveSelectionTo(panItem);
}
