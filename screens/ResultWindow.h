#pragma once

#include <any>
#include <cstdint>
#include <memory>

#include "ads/RewardedVideoButton.h"
#include "app/Window.h"
#include "engine/animation/Animation.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/GameConfig.h"
#include "game/GameController.h"
#include "profile/UserData.h"
#include "screens/PhaseStatus.h"

// The end of a level: the three phase ratings, the buyer's verdict and the award. Continue
// (shown after a few seconds) pays the award; the x3 video pays it tripled. Either pays once and
// plays the hide clip, whose end opens the progress screen.
class ResultWindow : public BaseModule::Windows::Window {
public:
    static constexpr double ContinueDelay = 3.0;
    static constexpr const char* ShowClip = "ShowResultWindow";
    static constexpr const char* HideClip = "HideResultWindow";

    // Editor-set.
    std::shared_ptr<GameConfig> gameConfig;
    engine::Ref<engine::Animation> animation;  // on the window's object, for OnWindowHided
    engine::Ref<engine::Text> orderNumber;
    engine::Ref<engine::Text> coinsText;
    engine::Ref<AdsModule::RewardedVideoButton> x3Button;
    engine::Ref<engine::Button> continueButton;  // hidden in the template
    engine::Ref<engine::GameObject> goodText;
    engine::Ref<engine::GameObject> badText;
    engine::Ref<PhaseStatus> pourPhase;
    engine::Ref<PhaseStatus> bakePhase;
    engine::Ref<PhaseStatus> toppingPhase;

    void Show(const std::any& parameters) override;

    // The award as it stands: fixed at creation, tripled by a successful video.
    int32_t Coins() const { return _coins; }

    // Lets the hide clip's end call "OnWindowHided".
    static void RegisterAnimationEvents();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine ShowContinueButton();
    void X3RewardReceived(bool isOk);
    void ContinueButtonOnClick();
    void OnWindowHided();
    // Both ways to be paid are closed once one has paid.
    void DisablePayouts();
    void ShowCoins();

    UserData& _userData = UserData::Instance();
    engine::Ref<GameController> _gameController;
    int32_t _coins = 0;
    bool _paid = false;
    engine::Subscription _rewardReceived;
    engine::Subscription _x3Click;
    engine::Subscription _continueClick;
};
