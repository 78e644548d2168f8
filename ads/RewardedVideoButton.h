#pragma once

#include <cstdint>

#include "ads/AdStatus.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace AdsModule {

// Turns a UI button into a rewarded-video request for one placement and reports the outcome as
// RewardReceived(true) only when the video earned its reward. The button is not interactable
// while a request is pending.
class RewardedVideoButton : public engine::Behaviour {
public:
    // Editor-set: the placement id.
    int32_t rewardBlockId = 0;

    int32_t RewardBlocId() const { return rewardBlockId; }
    void SetRewardBlocId(int32_t placementId) { rewardBlockId = placementId; }

    engine::Event<bool> RewardReceived;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnClick();
    void OnOutcome(AdStatus status);

    engine::Ref<engine::Button> _showRewardButton;
    engine::Subscription _click;
    // A request of ours is pending (we made the button non-interactable for it).
    bool _pending = false;
    // That request was cancelled by a disable; the button is given back when enabled again.
    bool _cancelled = false;
};

}  // namespace AdsModule
