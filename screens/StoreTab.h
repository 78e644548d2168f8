#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

class StoreWindow;

// One tab of the store: while selected it shows its page, draws its selected picture and
// title colour and lies above the other tabs.
class StoreTab : public engine::Behaviour, public engine::IPointerClickHandler {
public:
    StoreTab() = default;
    StoreTab(const StoreTab&) = default;

    // Editor-set.
    engine::Ref<engine::GameObject> storeContainer;
    engine::Ref<engine::Image> tabIcon;
    std::shared_ptr<engine::Sprite> selectedSprite;
    engine::Ref<engine::Text> tabTitle;
    engine::Color activeTitleColor = engine::Color::white();

    bool IsSelected() const { return _isSelected; }
    void SetSelected(bool isSelected);

    void OnPointerClick(const engine::PointerEventData& eventData) override;

protected:
    void Awake() override;

private:
    engine::Ref<StoreWindow> _storeWindow;
    bool _isSelected = false;
};
