#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/AdBlock.h"
#include "ads/AdStatus.h"

namespace AdsModule {

// How the ads manager speaks to one ad network.
class IAdsMediator {
public:
    // Answers one request; may be empty.
    using AdCallback = std::function<void(AdStatus)>;

    // Blocks keyed by ad unit id, enumerated in the order they were added.
    class AdBlockMap {
    public:
        // False, and the map unchanged, when the ad unit id is already there.
        bool Add(AdBlock block) {
            if (Contains(block.AdUnitId))
                return false;
            blocks_.push_back(std::move(block));
            return true;
        }
        const AdBlock* Find(std::string_view adUnitId) const {
            for (const AdBlock& block : blocks_)
                if (block.AdUnitId == adUnitId)
                    return &block;
            return nullptr;
        }
        bool Contains(std::string_view adUnitId) const { return Find(adUnitId) != nullptr; }
        size_t size() const { return blocks_.size(); }
        bool empty() const { return blocks_.empty(); }
        std::vector<AdBlock>::const_iterator begin() const { return blocks_.begin(); }
        std::vector<AdBlock>::const_iterator end() const { return blocks_.end(); }

    private:
        std::vector<AdBlock> blocks_;
    };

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
