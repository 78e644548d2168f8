#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdBlock.h"
#include "ads/AdStatus.h"
#include "ads/IAdStatistic.h"
#include "ads/IAdsMediator.h"
#include "ads/VelmoraService.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace AdsModule {

// The single entry point for ads. When created it fetches the ad blocks of its placements from
// the rotation service and hands each ad network's blocks to that network's mediator. A request
// shows the first loaded block of the placement and format, in the service's order; when none
// is loaded it loads them all and the first to load plays. Every request is answered through its
// callback, except one cancelled by its placement.
class AdsManager : public engine::Behaviour {
public:
    using AdStatus = AdsModule::AdStatus;
    using AdCallback = IAdsMediator::AdCallback;

    AdsManager() = default;
    // Copies the editor-set values only; mediators and blocks belong to the live manager.
    AdsManager(const AdsManager& other);
    ~AdsManager() override;

    // The last manager created, empty once it is destroyed.
    static engine::Ref<AdsManager> Instance() { return _instance; }
    // Where ad statistics events go; nullptr drops them again.
    static void SetAdStatisticHandler(std::shared_ptr<Statistics::IAdStatistic> adStatistic);

    void ShowReward(int32_t placementId, AdCallback callback);
    void ShowInterstitial(int32_t placementId, AdCallback callback);
    // Nothing in the game calls it: the mediator shows the banner as the SDK starts.
    void ShowBanner(int32_t placementId, AdCallback callback);
    // Drops the placement's pending requests; their callbacks are never called.
    void CancelReward(int32_t placementId);
    void CancelInterstitial(int32_t placementId);

    // Editor-set.
    std::string velmoraToken;
    int32_t velmoraAppId = 0;
    std::vector<int32_t> placementIds;

    // The fetch's completion: keeps the blocks by ad unit id (the first of an ad unit listed
    // twice stays) and hands each network with a mediator its own. Takes time in proportion to
    // the number of blocks.
    void OnAdBlocksReceived(std::vector<AdBlock> blocks);

    // Provider ids whose blocks are accepted and get a mediator.
    std::vector<int32_t> AllowedAdsMediatorTypes{VelmoraService::VelmoraProviderNetworkSdk};
    // Every fetched block by ad unit id; empty until the fetch completes.
    IAdsMediator::AdBlockMap AdBlocks;

protected:
    void Awake() override;

private:
    void ShowAd(const std::string& adType, int32_t placementId, AdCallback callback);
    static bool HasAd(const AdBlock& adBlock, IAdsMediator& mediator);
    IAdsMediator* Mediator(int32_t providerId) const;

    std::map<int32_t, std::unique_ptr<IAdsMediator>> _mediators;
    std::unique_ptr<VelmoraService> _velmoraService;
    static inline engine::Ref<AdsManager> _instance;
};

}  // namespace AdsModule
