#pragma once

#include <any>
#include <memory>

#include "app/Window.h"
#include "engine/animation/Animation.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameController.h"
#include "profile/UserData.h"
#include "screens/StoreConfig.h"

// The first screen of a level: loads it, shows the order and offers the store, with a badge
// while something there is affordable. The first press on the kitchen outside the UI starts
// the pour phase.
class OrderWindow : public BaseModule::Windows::Window {
public:
    // Editor-set.
    std::shared_ptr<StoreConfig> storeConfig;
    engine::Ref<engine::Image> orderIcon;
    engine::Ref<engine::Animation> showOrderAnimation;
    engine::Ref<engine::GameObject> hint;
    // The coins plate and the store button, which the store's own plate and close button stand
    // in for while it is open.
    engine::Ref<engine::GameObject> topBand;
    engine::Ref<engine::Text> orderNumber;
    engine::Ref<engine::Button> storeButton;
    engine::Ref<engine::GameObject> storeAttention;

    void Show(const std::any& parameters) override;
    // A locked jar or plate costs no more than the coins, at the store's flat unlock prices.
    bool CanBuyAnyItem() const;

    // Lets the template's animations call "ShowOrder".
    static void RegisterAnimationEvents();

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void StoreButtonOnClick();
    void ShowOrder();
    void UserDataOnChanged(UserData::Type type);
    void ShowStoreAttention();

    UserData& _userData = UserData::Instance();
    engine::Ref<GameController> _gameController;
    engine::Subscription _storeClick;
    engine::Subscription _storeClosed;
    engine::Subscription _userDataChanged;
};
