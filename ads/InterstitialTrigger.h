#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"

namespace AdsModule {

// Shows an interstitial at one placement when a UI event calls ShowInterstitial().
class InterstitialTrigger : public engine::Behaviour {
public:
    // Editor-set: the placement id.
    int32_t interstitialBlockId = 0;

    int32_t InterstitialBlocId() const { return interstitialBlockId; }
    void SetInterstitialBlocId(int32_t placementId) { interstitialBlockId = placementId; }

    // Nobody waits for the outcome; the mediator logs it.
    void ShowInterstitial();

protected:
    void OnDisable() override;
};

}  // namespace AdsModule
