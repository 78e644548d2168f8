/*
 * Lets the ads manager drive an ad network without knowing its SDK: it hands over the blocks
 * first, then asks whether an ad unit is ready before showing it, and prefetches when none is.
 * Shows and queries go by ad unit id, but cancels go by placement id, because one request can have
 * several ad units loading for it.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "ads/AdBlock.h"
#include "ads/AdBlockMap.h"
#include "ads/AdStatus.h"

namespace AdsModule {

// How the ads manager speaks to one ad network.
class IAdsMediator {
public:
    // Answers one request; may be empty.
    using AdCallback = std::function<void(AdStatus)>;

    using AdBlockMap = AdsModule::AdBlockMap;

    // AdsManager destroys its mediators through this base type, which needs a virtual destructor.
    virtual ~IAdsMediator() = default;

    virtual void Initilalize(const AdBlockMap& adBlocks) = 0;
    virtual bool HasReward(const std::string& adUnitId) = 0;
    virtual void PrefetchReward(const AdBlock& adBlock, bool playOnLoad, AdCallback callback) = 0;
    virtual void ShowReward(const std::string& adUnitId, AdCallback callback) = 0;
    virtual void CancelReward(int32_t placementId) = 0;
    virtual bool HasInterstitial(const std::string& adUnitId) = 0;
    virtual void PrefetchInterstitial(const AdBlock& adBlock, bool playOnLoad,
                                      AdCallback callback) = 0;
    virtual void ShowInterstitial(const std::string& adUnitId, AdCallback callback) = 0;
    virtual void CancelInterstitial(int32_t placementId) = 0;
    virtual bool HasBanner(const std::string& adUnitId) = 0;
    virtual void ShowBanner(const std::string& adUnitId, AdCallback callback) = 0;
    virtual void HideBanner(const std::string& adUnitId, bool destroy) = 0;
};

}  // namespace AdsModule
