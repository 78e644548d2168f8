/*
 * Turns a request for a placement into one ad unit to show on whichever network offers it. Awake
 * creates the mediators and starts the fetch, whose completion fills AdBlocks and initialises the
 * mediators that have blocks. The three show methods meet in ShowAd, which reads AdBlocks, asks
 * the mediators what is ready and either shows a block or, for rewarded ads and interstitials,
 * starts loads that play when they finish. Until the fetch completes AdBlocks is empty, so a
 * request is answered with NoLoadedBlocks.
 */
#include "ads/AdsManager.h"

#include <algorithm>
#include <utility>

#include "ads/AdStatisticService.h"
#include "ads/NetworkAdsMediator.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace AdsModule {

// The mediators and the service are held by unique_ptr, so a defaulted copy constructor would be
// deleted. A new editor-set field has to be added to this list by hand.
AdsManager::AdsManager(const AdsManager& other)
    : engine::Behaviour(other),
      velmoraToken(other.velmoraToken),
      velmoraAppId(other.velmoraAppId),
      placementIds(other.placementIds),
      AllowedAdsMediatorTypes(other.AllowedAdsMediatorTypes) {}

AdsManager::~AdsManager() = default;

void AdsManager::SetAdStatisticHandler(std::shared_ptr<Statistics::IAdStatistic> adStatistic) {
    Statistics::AdStatisticService::SetHandler(std::move(adStatistic));
}

void AdsManager::Awake() {
    _instance = *this;
    _velmoraService = std::make_unique<VelmoraService>(velmoraAppId, velmoraToken);
    // The mediators must exist before the fetch starts, because OnAdBlocksReceived looks them up.
    // An allowed id other than the network SDK's gets no mediator: its blocks are kept in
    // AdBlocks, but ShowAd passes over them.
    for (int32_t providerId : AllowedAdsMediatorTypes) {
        if (providerId == VelmoraService::VelmoraProviderNetworkSdk)
            _mediators[providerId] = std::make_unique<NetworkAdsMediator>();
    }
    // Named first: a capturing lambda made inside the call that builds a routine is fragile.
    VelmoraService::AdBlocksCallback completion = [this](std::vector<AdBlock> blocks) {
        OnAdBlocksReceived(std::move(blocks));
    };
    StartCoroutine(
        _velmoraService->GetAdBlocks(placementIds, AllowedAdsMediatorTypes, std::move(completion)));
}

void AdsManager::OnAdBlocksReceived(std::vector<AdBlock> blocks) {
    IAdsMediator::AdBlockMap received;
    received.reserve(blocks.size());
    for (AdBlock& block : blocks) {
        // For the blocks A of placement 1, B of placement 1 and A of placement 2, the map ends
        // with A and B, both of placement 1. The kept pointer is used before the next Add, which
        // may move the blocks.
        if (const AdBlock* kept = received.Find(block.AdUnitId)) {
            // The map holds one block per ad unit; the earlier placement keeps it.
            engine::Log::Warning(engine::Format(
                "AdManager Ad unit {0} is listed by placements {1} and {2}; placement {1} keeps it",
                block.AdUnitId, kept->PlacementId, block.PlacementId));
            continue;
        }
        received.Add(std::move(block));
    }
    // The map is built aside and replaces the old one whole, so blocks of an earlier reply do not
    // linger.
    AdBlocks = std::move(received);

    std::vector<int32_t> providers;
    for (const AdBlock& block : AdBlocks)
        if (std::find(providers.begin(), providers.end(), block.ProviderId) == providers.end())
            providers.push_back(block.ProviderId);
    for (int32_t providerId : providers) {
        IAdsMediator* mediator = Mediator(providerId);
        if (!mediator)
            continue;
        // Adding in AdBlocks order keeps the service's order within the network, which decides the
        // banner its mediator shows first.
        IAdsMediator::AdBlockMap own;
        for (const AdBlock& block : AdBlocks)
            if (block.ProviderId == providerId)
                own.Add(block);
        mediator->Initilalize(own);
    }
}

IAdsMediator* AdsManager::Mediator(int32_t providerId) const {
    auto found = _mediators.find(providerId);
    return found == _mediators.end() ? nullptr : found->second.get();
}

void AdsManager::ShowReward(int32_t placementId, AdCallback callback) {
    engine::Log::Info("AdManager ShowReward");
    ShowAd(VelmoraService::AdTypeRewarded, placementId, std::move(callback));
}

void AdsManager::ShowInterstitial(int32_t placementId, AdCallback callback) {
    engine::Log::Info("AdManager ShowInterstitial");
    ShowAd(VelmoraService::AdTypeInterstitial, placementId, std::move(callback));
}

void AdsManager::ShowBanner(int32_t placementId, AdCallback callback) {
    engine::Log::Info("AdManager ShowBanner");
    ShowAd(VelmoraService::AdTypeBanner, placementId, std::move(callback));
}

// The request may be pending at more than one network, so all mediators are told.
void AdsManager::CancelReward(int32_t placementId) {
    for (auto& [providerId, mediator] : _mediators)
        mediator->CancelReward(placementId);
}

void AdsManager::CancelInterstitial(int32_t placementId) {
    for (auto& [providerId, mediator] : _mediators)
        mediator->CancelInterstitial(placementId);
}

bool AdsManager::HasAd(const AdBlock& adBlock, IAdsMediator& mediator) {
    if (adBlock.Type == VelmoraService::AdTypeRewarded)
        return mediator.HasReward(adBlock.AdUnitId);
    if (adBlock.Type == VelmoraService::AdTypeInterstitial)
        return mediator.HasInterstitial(adBlock.AdUnitId);
    if (adBlock.Type == VelmoraService::AdTypeBanner)
        return mediator.HasBanner(adBlock.AdUnitId);
    return false;
}

void AdsManager::ShowAd(const std::string& adType, int32_t placementId, AdCallback callback) {
    engine::Log::Info("AdManager ShowAd " + adType);
    std::vector<AdBlock> selected;
    for (const AdBlock& block : AdBlocks)
        if (block.PlacementId == placementId && block.Type == adType)
            selected.push_back(block);
    // Only the relative order counts, so gaps left by dropped entries do no harm: 4, 0, 2 becomes
    // 0, 2, 4. Blocks with equal Order stay as AdBlocks lists them.
    std::stable_sort(selected.begin(), selected.end(),
                     [](const AdBlock& a, const AdBlock& b) { return a.Order < b.Order; });

    if (selected.empty()) {
        engine::Log::Warning("AdManager No Loaded Blocks for " + adType);
        if (callback)
            callback(AdStatus::NoLoadedBlocks);
        return;
    }

    for (const AdBlock& block : selected) {
        IAdsMediator* mediator = Mediator(block.ProviderId);
        if (!mediator) {
            engine::Log::Warning(
                engine::Format("Mediator with id: {0} not implemented yet!", block.ProviderId));
            continue;
        }
        if (!HasAd(block, *mediator)) {
            engine::Log::Warning("AdManager skip block for " + adType);
            continue;
        }
        // The callback can be moved out inside the loop because the return right after ends the
        // request; the loads further down still need it when no block was ready.
        if (adType == VelmoraService::AdTypeRewarded)
            mediator->ShowReward(block.AdUnitId, std::move(callback));
        else if (adType == VelmoraService::AdTypeInterstitial)
            mediator->ShowInterstitial(block.AdUnitId, std::move(callback));
        else if (adType == VelmoraService::AdTypeBanner)
            mediator->ShowBanner(block.AdUnitId, std::move(callback));
        return;
    }

    engine::Log::Info("AdManager no ad Block Founded for " + adType + ".");
    if (adType == VelmoraService::AdTypeBanner)
        return;  // banners are not prefetched, and a banner request is never answered
    bool prefetched = false;
    // Each block gets its own copy of the callback, since any of them may load first. Once one has
    // loaded, its mediator drops the copies of the placement's other blocks.
    for (const AdBlock& block : selected) {
        IAdsMediator* mediator = Mediator(block.ProviderId);
        if (!mediator)
            continue;
        if (adType == VelmoraService::AdTypeRewarded)
            mediator->PrefetchReward(block, true, callback);
        else
            mediator->PrefetchInterstitial(block, true, callback);
        prefetched = true;
    }
    // No mediator could take any of the blocks: nothing would ever answer.
    if (!prefetched && callback)
        callback(AdStatus::NoLoadedBlocks);
}

}  // namespace AdsModule
