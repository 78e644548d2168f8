#pragma once

#include <string>
#include <vector>

#include "sdk/adnetwork/AdNetworkConfiguration.h"
#include "sdk/adnetwork/AdNetworkEvents.h"
#include "sdk/adnetwork/AdRequestOptions.h"

namespace sdk {

// What the game asks of the ad-network SDK: initialisation, then interstitial, rewarded-video
// and banner ad units loaded, queried and shown per ad unit. Outcomes come back only as
// notifications (Events()), on the main thread and never inside the call that caused them.
class IAdNetworkSdk {
public:
    enum class AdFormat { Rewarded, Interstitial, Banner };
    enum class BannerPosition { TopCenter, BottomCenter };

    virtual ~IAdNetworkSdk() = default;

    virtual AdNetworkEvents& Events() = 0;

    // Once per process; later calls are ignored. onInitialised follows.
    virtual void Initialise(const AdNetworkConfiguration& configuration) = 0;
    virtual bool IsInitialised() const = 0;
    // Makes the ad units of one format usable; done after initialisation, before loading.
    virtual void EnableAdUnits(AdFormat format, const std::vector<std::string>& adUnitIds) = 0;

    virtual void LoadRewarded(const std::string& adUnitId, const AdRequestOptions& options) = 0;
    virtual bool HasRewarded(const std::string& adUnitId) const = 0;
    virtual void ShowRewarded(const std::string& adUnitId, const std::string& customData) = 0;

    // Only the keywords of the options apply to interstitials.
    virtual void LoadInterstitial(const std::string& adUnitId, const AdRequestOptions& options) = 0;
    virtual bool HasInterstitial(const std::string& adUnitId) const = 0;
    virtual void ShowInterstitial(const std::string& adUnitId) = 0;

    // A banner no larger than maxWidth by maxHeight (in screen units) shows at `position`.
    virtual void CreateBanner(const std::string& adUnitId, BannerPosition position, float maxWidth,
                              float maxHeight) = 0;
    virtual void SetBannerVisible(const std::string& adUnitId, bool visible) = 0;
    virtual void DestroyBanner(const std::string& adUnitId) = 0;
};

}  // namespace sdk
