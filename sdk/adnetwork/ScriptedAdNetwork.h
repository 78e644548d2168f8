#pragma once

#include <set>
#include <string>
#include <vector>

#include "sdk/adnetwork/IAdNetworkSdk.h"

namespace sdk {

// A test double: records every call as one line of text ("LoadRewarded r1") and raises
// a notification only when the test calls the method of that name, at once. What it reports as
// loaded follows its notifications: a loaded notification makes the ad unit loaded, a show, an
// expiry or a failure takes the ad away.
class ScriptedAdNetwork : public IAdNetworkSdk {
public:
    struct Banner {
        std::string adUnitId;
        BannerPosition position;
        float maxWidth;
        float maxHeight;
    };

    AdNetworkEvents& Events() override { return events_; }
    void Initialise(const AdNetworkConfiguration& configuration) override;
    bool IsInitialised() const override { return initialized_; }
    void EnableAdUnits(AdFormat format, const std::vector<std::string>& adUnitIds) override;

    void LoadRewarded(const std::string& adUnitId, const AdRequestOptions& options) override;
    bool HasRewarded(const std::string& adUnitId) const override;
    void ShowRewarded(const std::string& adUnitId, const std::string& customData) override;

    void LoadInterstitial(const std::string& adUnitId, const AdRequestOptions& options) override;
    bool HasInterstitial(const std::string& adUnitId) const override;
    void ShowInterstitial(const std::string& adUnitId) override;

    void CreateBanner(const std::string& adUnitId, BannerPosition position, float maxWidth,
                      float maxHeight) override;
    void SetBannerVisible(const std::string& adUnitId, bool visible) override;
    void DestroyBanner(const std::string& adUnitId) override;

    // Notifications, raised now.
    void Initialised();
    void InterstitialLoaded(const std::string& adUnitId);
    void InterstitialLoadFailed(const std::string& adUnitId,
                                const std::string& errorCode = "no fill");
    void InterstitialShown(const std::string& adUnitId);
    void InterstitialClicked(const std::string& adUnitId);
    void InterstitialDismissed(const std::string& adUnitId);
    void InterstitialExpired(const std::string& adUnitId);
    void RewardedLoaded(const std::string& adUnitId);
    void RewardedLoadFailed(const std::string& adUnitId, const std::string& error = "no fill");
    void RewardedExpired(const std::string& adUnitId);
    void RewardedShown(const std::string& adUnitId);
    void RewardedClicked(const std::string& adUnitId);
    void RewardedPlayFailed(const std::string& adUnitId,
                            const std::string& error = "failed to play");
    void RewardEarned(const std::string& adUnitId, const std::string& label = "coins",
                      float amount = 1);
    void RewardedClosed(const std::string& adUnitId);
    void LeavingApplication(const std::string& adUnitId);
    void ImpressionTracked(const std::string& adUnitId, const ImpressionData& data);

    // Sets what the queries answer without a notification.
    void SetRewardedLoaded(const std::string& adUnitId, bool loaded);
    void SetInterstitialLoaded(const std::string& adUnitId, bool loaded);

    // The calls so far, oldest first.
    const std::vector<std::string>& Calls() const { return calls_; }
    int CountCalls(const std::string& call) const;
    void ClearCalls() { calls_.clear(); }

    const AdNetworkConfiguration& configuration() const { return configuration_; }
    const std::vector<AdRequestOptions>& rewardedRequests() const { return rewardedRequests_; }
    const std::vector<AdRequestOptions>& interstitialRequests() const {
        return interstitialRequests_;
    }
    const std::vector<Banner>& bannerRequests() const { return bannerRequests_; }

private:
    void Record(std::string call) { calls_.push_back(std::move(call)); }

    AdNetworkEvents events_;
    AdNetworkConfiguration configuration_;
    std::vector<std::string> calls_;
    std::vector<AdRequestOptions> rewardedRequests_;
    std::vector<AdRequestOptions> interstitialRequests_;
    std::vector<Banner> bannerRequests_;
    std::set<std::string> rewardedLoaded_;
    std::set<std::string> interstitialReady_;
    bool initialized_ = false;
};

}  // namespace sdk
