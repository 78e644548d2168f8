/*
 * Passes show and cancel calls for one placement to the current AdsManager, or logs an error when
 * there is none.
 */
#include "ads/InterstitialTrigger.h"

#include "ads/AdsManager.h"
#include "engine/core/Log.h"

namespace AdsModule {

void InterstitialTrigger::ShowInterstitial() {
    engine::Ref<AdsManager> ads = AdsManager::Instance();
    if (!ads) {
        engine::Log::Error("No instance for AdsManager");
        return;
    }
    ads->ShowInterstitial(interstitialBlockId, {});
}

// After this, an interstitial still loading for the placement no longer plays when it arrives.
void InterstitialTrigger::OnDisable() {
    engine::Ref<AdsManager> ads = AdsManager::Instance();
    if (!ads) {
        engine::Log::Error("No instance for AdsManager");
        return;
    }
    ads->CancelInterstitial(interstitialBlockId);
}

}  // namespace AdsModule
