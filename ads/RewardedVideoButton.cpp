/*
 * Ties a button's click to a rewarded-video request and brings the answer back to the button. A
 * click locks the button and asks the ads manager for a show; the outcome raises RewardReceived
 * and unlocks it. Disabling the component cancels the placement's request, and enabling it again
 * unlocks a button whose request was cancelled that way.
 */
#include "ads/RewardedVideoButton.h"

#include "ads/AdsManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace AdsModule {

void RewardedVideoButton::Awake() {
    _showRewardButton = GetComponent<engine::Button>();
    if (!_showRewardButton) {
        engine::Log::Error("RewardedVideoButton needs a Button on its object");
        return;
    }
    _click = _showRewardButton->onClick.Subscribe([this] { OnClick(); });
}

void RewardedVideoButton::OnClick() {
    engine::Ref<AdsManager> ads = AdsManager::Instance();
    if (!ads) {
        engine::Log::Error("No instance for AdsManager");
        return;
    }
    _showRewardButton->interactable = false;
    _pending = true;
    _cancelled = false;
    // The button may be gone by the time the outcome comes.
    engine::Ref<RewardedVideoButton> self(*this);
    ads->ShowReward(rewardBlockId, [self](AdStatus status) {
        if (self)
            self->OnOutcome(status);
    });
}

void RewardedVideoButton::OnOutcome(AdStatus status) {
    engine::Ref<RewardedVideoButton> self(*this);
    _pending = false;
    if (status == AdStatus::Ok) {
        RewardReceived.Raise(true);
        engine::Log::Info("AdManager RewardVideoButton reward received");
    } else {
        engine::Log::Info("AdManager RewardVideoButton reward failed");
        RewardReceived.Raise(false);
    }
    // A listener may have destroyed the button at once.
    if (self && _showRewardButton)
        _showRewardButton->interactable = true;
}

void RewardedVideoButton::OnEnable() {
    // Unlocks only after a cancel of our own, so a button that other code made non-interactable
    // stays as it is.
    if (_cancelled && _showRewardButton)
        _showRewardButton->interactable = true;
    _cancelled = false;
}

void RewardedVideoButton::OnDisable() {
    engine::Ref<AdsManager> ads = AdsManager::Instance();
    if (!ads) {
        engine::Log::Error("No instance for AdsManager");
        return;
    }
    ads->CancelReward(rewardBlockId);
    // Tested after the cancel: if the cancel answers the callback at once, OnOutcome has already
    // cleared the flag and unlocked the button, and nothing is left for OnEnable.
    if (_pending) {
        _pending = false;
        _cancelled = true;
    }
}

}  // namespace AdsModule
