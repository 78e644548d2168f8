#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/IAdsMediator.h"
#include "engine/core/Event.h"
#include "engine/core/Variant.h"
#include "sdk/adnetwork/IAdNetworkSdk.h"
#include "sdk/adnetwork/ImpressionData.h"

namespace AdsModule {

// Serves the blocks of the ad-network SDK's provider: turns the SDK's notifications into
// AdStatus answers, reloads ad units after they were used or expired, shows the banner, and
// reports each step as an ad statistics event.
//
// Per ad unit and format a request waits in one of two slots: being shown (answered by the
// show's outcome) or play-on-load (shown once loaded). A filled slot is never overwritten.
// Play-on-load requests of one placement act as one request: the first of its ad units to load
// is shown, and it fails only when all of them have failed to load.
class NetworkAdsMediator : public IAdsMediator {
public:
    // The pending request of one ad unit.
    struct AdHandler {
        AdBlock adBlock;
        AdCallback callback;
    };

    // Works through the SDK installed for the process at this moment.
    NetworkAdsMediator();
    NetworkAdsMediator(const NetworkAdsMediator&) = delete;
    NetworkAdsMediator& operator=(const NetworkAdsMediator&) = delete;

    void Initilalize(const AdBlockMap& adBlocks) override;
    bool HasReward(const std::string& adUnitId) override;
    void PrefetchReward(const AdBlock& adBlock, bool playOnLoad, AdCallback callback) override;
    void ShowReward(const std::string& adUnitId, AdCallback callback) override;
    void CancelReward(int32_t placementId) override;
    bool HasInterstitial(const std::string& adUnitId) override;
    void PrefetchInterstitial(const AdBlock& adBlock, bool playOnLoad,
                              AdCallback callback) override;
    void ShowInterstitial(const std::string& adUnitId, AdCallback callback) override;
    void CancelInterstitial(int32_t placementId) override;
    bool HasBanner(const std::string& adUnitId) override;
    void ShowBanner(const std::string& adUnitId, AdCallback callback) override;
    void HideBanner(const std::string& adUnitId, bool destroy) override;

    // Settle the being-shown slot of the ad unit, if filled.
    void RewardFail(const std::string& adUnitId);
    void RewardClose(const std::string& adUnitId);
    void RewardReceived(const std::string& adUnitId);
    void InterstitialFail(const std::string& adUnitId);
    void InterstitialOk(const std::string& adUnitId);

    const AdBlockMap& NetworkAdBlocks() const { return _networkAdBlocks; }
    // The impression's values under the keys the analytics side knows; "ad_revenue" only when
    // the network disclosed it.
    static engine::VariantMap ImpressionParameters(const sdk::ImpressionData& data);

private:
    using Slots = std::map<std::string, AdHandler>;

    void Subscribe();
    void OnSdkInitialized(const std::string& message);
    void OnInterstitialLoaded(const std::string& adUnitId);
    void OnInterstitialFailed(const std::string& adUnitId, const std::string& errorCode);
    void OnInterstitialShown(const std::string& adUnitId);
    void OnInterstitialClicked(const std::string& adUnitId);
    void OnInterstitialDismissed(const std::string& adUnitId);
    void OnInterstitialExpired(const std::string& adUnitId);
    void OnRewardedVideoLoaded(const std::string& adUnitId);
    void OnRewardedVideoFailed(const std::string& adUnitId, const std::string& error);
    void OnRewardedVideoExpired(const std::string& adUnitId);
    void OnRewardedVideoShown(const std::string& adUnitId);
    void OnRewardedVideoClicked(const std::string& adUnitId);
    void OnRewardedVideoFailedToPlay(const std::string& adUnitId, const std::string& error);
    void OnRewardedVideoReceivedReward(const std::string& adUnitId, const std::string& label,
                                       float amount);
    void OnRewardedVideoClosed(const std::string& adUnitId);
    void OnRewardedVideoLeavingApplication(const std::string& adUnitId);
    void OnImpressionTracked(const std::string& adUnitId, const sdk::ImpressionData& data);

    static void Settle(Slots& slots, const std::string& adUnitId, AdStatus status);
    // Takes the play-on-load request of a loaded ad unit, with those of its placement.
    std::optional<AdHandler> TakePlayOnLoad(Slots& slots, const std::string& adUnitId);
    static void FailPlayOnLoad(Slots& slots, const std::string& adUnitId);
    void Cancel(Slots& playOnLoad, Slots& processing, int32_t placementId);
    // Registers the show unless one of the ad unit is already under way.
    bool BeginShow(Slots& processing, const std::string& adUnitId, AdCallback& callback,
                   const char* alreadyWarning);
    std::optional<AdBlock> Block(const std::string& adUnitId) const;

    std::shared_ptr<sdk::IAdNetworkSdk> _sdk;
    Slots _proccesRewardedBlocks;
    Slots _proccesInterstitialBlocks;
    Slots _rewardsPlayOnload;
    Slots _interstitialPlayOnload;
    AdBlockMap _networkAdBlocks;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace AdsModule
