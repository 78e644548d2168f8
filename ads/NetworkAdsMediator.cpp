/*
 * Drives the ad network SDK for the ads manager and turns the SDK's events into answers to
 * callers. A request waits in up to two maps keyed by ad unit id: a play-on-load map while its ad
 * loads, then a processing map while it is shown. A loaded event moves the callback from the first
 * to the second by calling the show method, and a later event settles it there. Entries leave a
 * map before their callback runs, so a later event finds nothing to answer. Initilalize has to
 * come first, since it supplies the blocks and attaches the event handlers.
 */
#include "ads/NetworkAdsMediator.h"

#include <utility>

#include "ads/AdStatisticService.h"
#include "ads/NetworkStatEvents.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "sdk/adnetwork/AdNetworkSdk.h"

namespace AdsModule {

namespace {

// The rotation service's id for this network.
constexpr int32_t kProviderId = 24;
constexpr float kBannerMaxHeight = 90;

using Format = sdk::IAdNetworkSdk::AdFormat;

void Send(const char* eventName) {
    Statistics::AdStatisticService::SendEvent(NetworkStatEvents::NetworkGroup, eventName);
}

void Info(std::string_view operation, std::string_view detail = {}) {
    std::string line = "AdManager NetworkAdsMediator ";
    line += operation;
    if (!detail.empty()) {
        line += ' ';
        line += detail;
    }
    engine::Log::Info(line);
}

// The generic lambda is instantiated for each type the variant can hold, so a new alternative
// needs a matching ToText overload.
std::string ToText(const engine::Variant& value) {
    return std::visit([](const auto& v) { return engine::detail::ToText(v); }, value);
}

}  // namespace

NetworkAdsMediator::NetworkAdsMediator() : _sdk(sdk::AdNetworkSdk::Current()) {}

// Call it once per mediator: a second call would handle each event twice. The stored subscriptions
// also serve as the sign, read by Initilalize, that the handlers are attached. They capture this,
// so they must not outlive the mediator.
void NetworkAdsMediator::Subscribe() {
    sdk::AdNetworkEvents& events = _sdk->Events();
    auto add = [this](engine::Subscription subscription) {
        _subscriptions.push_back(std::move(subscription));
    };
    add(events.onInitialised.Subscribe([this](std::string m) { OnSdkInitialized(m); }));
    add(events.onInterstitialLoaded.Subscribe(
        [this](std::string id) { OnInterstitialLoaded(id); }));
    add(events.onInterstitialLoadFailed.Subscribe(
        [this](std::string id, std::string code) { OnInterstitialFailed(id, code); }));
    add(events.onInterstitialShown.Subscribe([this](std::string id) { OnInterstitialShown(id); }));
    add(events.onInterstitialClicked.Subscribe(
        [this](std::string id) { OnInterstitialClicked(id); }));
    add(events.onInterstitialDismissed.Subscribe(
        [this](std::string id) { OnInterstitialDismissed(id); }));
    add(events.onInterstitialExpired.Subscribe(
        [this](std::string id) { OnInterstitialExpired(id); }));
    add(events.onRewardedLoaded.Subscribe([this](std::string id) { OnRewardedVideoLoaded(id); }));
    add(events.onRewardedLoadFailed.Subscribe(
        [this](std::string id, std::string error) { OnRewardedVideoFailed(id, error); }));
    add(events.onRewardedExpired.Subscribe([this](std::string id) { OnRewardedVideoExpired(id); }));
    add(events.onRewardedShown.Subscribe([this](std::string id) { OnRewardedVideoShown(id); }));
    add(events.onRewardedClicked.Subscribe([this](std::string id) { OnRewardedVideoClicked(id); }));
    add(events.onRewardedPlayFailed.Subscribe(
        [this](std::string id, std::string error) { OnRewardedVideoFailedToPlay(id, error); }));
    add(events.onRewardEarned.Subscribe([this](std::string id, std::string label, float amount) {
        OnRewardedVideoReceivedReward(id, label, amount);
    }));
    add(events.onRewardedClosed.Subscribe([this](std::string id) { OnRewardedVideoClosed(id); }));
    add(events.onLeavingApplication.Subscribe(
        [this](std::string id) { OnRewardedVideoLeavingApplication(id); }));
    add(events.onImpression.Subscribe(
        [this](std::string id, sdk::ImpressionData data) { OnImpressionTracked(id, data); }));
}

// The outcome depends on whether the SDK is running and whether this mediator already listens. A
// repeated call before the SDK is up replaces the blocks without attaching the handlers again.
void NetworkAdsMediator::Initilalize(const AdBlockMap& adBlocks) {
    bool subscribed = !_subscriptions.empty();
    if (_sdk->IsInitialised()) {
        if (subscribed) {
            Info("Initilalize", "ignored: the SDK is already initialised");
            return;
        }
        // A mediator made after the SDK started (a later ads manager) never hears the
        // initialised notification; without this it would wait for it for good.
        Info("Initilalize", "with the SDK already initialised");
        // The blocks have to be in place first, because OnSdkInitialized reads them to decide what
        // to enable and load.
        _networkAdBlocks = adBlocks;
        Subscribe();
        OnSdkInitialized({});
        return;
    }
    Info("Initilalize");
    _networkAdBlocks = adBlocks;
    // Subscribing comes before Initialise so that the initialised event is heard even if the SDK
    // raises it during that call.
    if (!subscribed)
        Subscribe();
    _sdk->Initialise(sdk::AdNetworkSdk::Configuration());
}

bool NetworkAdsMediator::HasReward(const std::string& adUnitId) {
    Info("HasReward", adUnitId);
    return _sdk->HasRewarded(adUnitId);
}

bool NetworkAdsMediator::HasInterstitial(const std::string& adUnitId) {
    Info("HasInterstitial", adUnitId);
    return _sdk->HasInterstitial(adUnitId);
}

// Banners have no load state here and are created when shown, so ShowAd in the manager takes the
// first banner block that has a mediator.
bool NetworkAdsMediator::HasBanner(const std::string& adUnitId) {
    Info("HasBanner", adUnitId);
    return true;
}

// Starts a load in either case, but only playOnLoad leaves a handler behind. Without one the
// loaded ad stays with the SDK until HasReward finds it for a later request.
void NetworkAdsMediator::PrefetchReward(const AdBlock& adBlock, bool playOnLoad,
                                        AdCallback callback) {
    Info(playOnLoad ? "PrefetchReward play on load" : "PrefetchReward", adBlock.AdUnitId);
    Send(NetworkStatEvents::RewardLoadingStartEvent);
    _sdk->LoadRewarded(adBlock.AdUnitId, sdk::AdRequestOptions{});
    if (playOnLoad && !_rewardsPlayOnload.contains(adBlock.AdUnitId))
        _rewardsPlayOnload.emplace(adBlock.AdUnitId, AdHandler{adBlock, std::move(callback)});
}

// Works like PrefetchReward, with the interstitial map and events.
void NetworkAdsMediator::PrefetchInterstitial(const AdBlock& adBlock, bool playOnLoad,
                                              AdCallback callback) {
    Info(playOnLoad ? "PrefetchInterstitial play on load" : "PrefetchInterstitial",
         adBlock.AdUnitId);
    Send(NetworkStatEvents::InterstitialLoadingStartEvent);
    _sdk->LoadInterstitial(adBlock.AdUnitId, sdk::AdRequestOptions{});
    if (playOnLoad && !_interstitialPlayOnload.contains(adBlock.AdUnitId))
        _interstitialPlayOnload.emplace(adBlock.AdUnitId, AdHandler{adBlock, std::move(callback)});
}

// Claims the ad unit for one show and tells the caller whether to go on to the SDK. The entry is
// made before the SDK call, so an event raised during that call already finds it.
bool NetworkAdsMediator::BeginShow(Slots& processing, const std::string& adUnitId,
                                   AdCallback& callback, const char* alreadyWarning) {
    if (processing.contains(adUnitId)) {
        engine::Log::Warning(alreadyWarning + adUnitId + " already in proccessing");
        // Showing again would end the show under way as failed and lose its reward; this
        // request is answered instead of being left waiting.
        if (callback)
            callback(AdStatus::Failed);
        return false;
    }
    if (const AdBlock* block = _networkAdBlocks.Find(adUnitId))
        processing.emplace(adUnitId, AdHandler{*block, std::move(callback)});
    return true;
}

// Reached in two ways: from the manager when the ad is already loaded, and from
// OnRewardedVideoLoaded when a request was waiting for it. From here on the answer comes from the
// reward, close or failure events.
void NetworkAdsMediator::ShowReward(const std::string& adUnitId, AdCallback callback) {
    if (!_sdk->IsInitialised()) {
        Info("ShowReward", adUnitId + ": the SDK is not initialised");
        return;
    }
    Info("ShowReward", adUnitId);
    if (BeginShow(_proccesRewardedBlocks, adUnitId, callback, "Reward video with id "))
        _sdk->ShowRewarded(adUnitId, {});
}

void NetworkAdsMediator::ShowInterstitial(const std::string& adUnitId, AdCallback callback) {
    if (!_sdk->IsInitialised()) {
        Info("ShowInterstitial", adUnitId + ": the SDK is not initialised");
        return;
    }
    Info("ShowInterstitial", adUnitId);
    if (BeginShow(_proccesInterstitialBlocks, adUnitId, callback, "Interstitial video with id "))
        _sdk->ShowInterstitial(adUnitId);
}

void NetworkAdsMediator::ShowBanner(const std::string& adUnitId, AdCallback /*callback*/) {
    if (!_sdk->IsInitialised()) {
        Info("ShowBanner", adUnitId + ": the SDK is not initialised");
        return;
    }
    Info("ShowBanner", adUnitId);
    _sdk->CreateBanner(adUnitId, sdk::IAdNetworkSdk::BannerPosition::BottomCenter,
                       static_cast<float>(engine::Screen::width()), kBannerMaxHeight);
}

// Hiding only switches the banner's visibility off, while destroy has the SDK remove it.
void NetworkAdsMediator::HideBanner(const std::string& adUnitId, bool destroy) {
    Info(destroy ? "HideBanner destroy" : "HideBanner", adUnitId);
    if (destroy)
        _sdk->DestroyBanner(adUnitId);
    else
        _sdk->SetBannerVisible(adUnitId, false);
}

// Erasing the handlers drops their callbacks, so later events find no one to answer. The SDK is
// not told: a load goes on and its ad can serve a later request, and an ad already on screen stays
// there. Ad units without an entry are passed over, as erasing a missing key does nothing.
void NetworkAdsMediator::Cancel(Slots& playOnLoad, Slots& processing, int32_t placementId) {
    for (const AdBlock& block : _networkAdBlocks) {
        if (block.PlacementId != placementId)
            continue;
        playOnLoad.erase(block.AdUnitId);
        processing.erase(block.AdUnitId);
    }
}

void NetworkAdsMediator::CancelReward(int32_t placementId) {
    Info("CancelReward", std::to_string(placementId));
    Cancel(_rewardsPlayOnload, _proccesRewardedBlocks, placementId);
}

void NetworkAdsMediator::CancelInterstitial(int32_t placementId) {
    Info("CancelInterstitial", std::to_string(placementId));
    Cancel(_interstitialPlayOnload, _proccesInterstitialBlocks, placementId);
}

// Answers a show at most once, as the first event to get here removes the entry. For a rewarded ad
// watched to the end, the reward event answers Ok and the close event that follows finds nothing;
// if the ad is closed early, the close event finds the entry and answers Closed.
void NetworkAdsMediator::Settle(Slots& slots, const std::string& adUnitId, AdStatus status) {
    auto found = slots.find(adUnitId);
    if (found == slots.end())
        return;
    // Out of the map before the call: the callback may start or cancel requests.
    AdCallback callback = std::move(found->second.callback);
    slots.erase(found);
    if (callback)
        callback(status);
}

void NetworkAdsMediator::RewardFail(const std::string& adUnitId) {
    Info("RewardFail", adUnitId);
    Settle(_proccesRewardedBlocks, adUnitId, AdStatus::Failed);
}

void NetworkAdsMediator::RewardClose(const std::string& adUnitId) {
    Info("RewardClose", adUnitId);
    Settle(_proccesRewardedBlocks, adUnitId, AdStatus::Closed);
}

void NetworkAdsMediator::RewardReceived(const std::string& adUnitId) {
    Info("RewardReceived", adUnitId);
    Settle(_proccesRewardedBlocks, adUnitId, AdStatus::Ok);
}

void NetworkAdsMediator::InterstitialFail(const std::string& adUnitId) {
    Settle(_proccesInterstitialBlocks, adUnitId, AdStatus::Failed);
}

void NetworkAdsMediator::InterstitialOk(const std::string& adUnitId) {
    Info("InterstitialOk", adUnitId);
    Settle(_proccesInterstitialBlocks, adUnitId, AdStatus::Ok);
}

// Hands over the waiting request of an ad unit that has loaded and ends the wait of the others in
// its placement. With A and B waiting for one request, A loading returns A's handler and erases
// B's, so when B loads later it is kept for another request instead of playing after A.
std::optional<NetworkAdsMediator::AdHandler> NetworkAdsMediator::TakePlayOnLoad(
    Slots& slots, const std::string& adUnitId) {
    auto found = slots.find(adUnitId);
    if (found == slots.end())
        return std::nullopt;  // others of its placement still wait for their own loads
    // The handler is moved out first, because the loop below erases entries of the same placement.
    AdHandler handler = std::move(found->second);
    slots.erase(found);
    if (const AdBlock* block = _networkAdBlocks.Find(adUnitId)) {
        for (const AdBlock& other : _networkAdBlocks)
            if (other.PlacementId == block->PlacementId)
                slots.erase(other.AdUnitId);
    }
    return handler;
}

// With A and B waiting for one placement, A failing is passed over in silence because B may still
// load; if B then fails too, the caller gets Failed.
void NetworkAdsMediator::FailPlayOnLoad(Slots& slots, const std::string& adUnitId) {
    auto found = slots.find(adUnitId);
    if (found == slots.end())
        return;
    AdHandler handler = std::move(found->second);
    // The failed entry has to go before the search, or it would find itself and the request would
    // never be failed.
    slots.erase(found);
    // The request fails only when no other ad unit of its placement may still load for it;
    // answering now would answer it twice.
    for (const auto& [id, other] : slots)
        if (other.adBlock.PlacementId == handler.adBlock.PlacementId)
            return;
    if (handler.callback)
        handler.callback(AdStatus::Failed);
}

// Gives a copy, which stays valid even if Initilalize replaces the blocks meanwhile. For an ad
// unit outside this mediator's blocks it is empty, and the event handlers then skip the reload.
std::optional<AdBlock> NetworkAdsMediator::Block(const std::string& adUnitId) const {
    if (const AdBlock* block = _networkAdBlocks.Find(adUnitId))
        return *block;
    return std::nullopt;
}

// Runs from the SDK's event, or directly from Initilalize when the SDK was already up. Blocks of
// another provider or of an unknown type are left out.
void NetworkAdsMediator::OnSdkInitialized(const std::string& /*message*/) {
    Info("OnSdkInitialized");
    std::vector<AdBlock> rewarded, interstitial, banner;
    for (const AdBlock& block : _networkAdBlocks) {
        if (block.ProviderId != kProviderId)
            continue;
        if (block.Type == "rewarded")
            rewarded.push_back(block);
        else if (block.Type == "interstitial")
            interstitial.push_back(block);
        else if (block.Type == "banner")
            banner.push_back(block);
    }
    auto ids = [](const std::vector<AdBlock>& blocks) {
        std::vector<std::string> out;
        for (const AdBlock& block : blocks)
            out.push_back(block.AdUnitId);
        return out;
    };
    // All ad units are enabled before the first load is requested.
    _sdk->EnableAdUnits(Format::Rewarded, ids(rewarded));
    _sdk->EnableAdUnits(Format::Interstitial, ids(interstitial));
    _sdk->EnableAdUnits(Format::Banner, ids(banner));
    // These loads carry no callback and do not play by themselves; they make the first request for
    // a placement likely to find an ad ready.
    for (const AdBlock& block : rewarded)
        PrefetchReward(block, false, {});
    for (const AdBlock& block : interstitial)
        PrefetchInterstitial(block, false, {});
    // One banner is shown, the first in the order the blocks were added; other banner blocks are
    // enabled but not created here.
    if (!banner.empty())
        ShowBanner(banner.front().AdUnitId, {});
}

// Without a waiting request TakePlayOnLoad returns nothing, and the ad simply stays loaded.
void NetworkAdsMediator::OnInterstitialLoaded(const std::string& adUnitId) {
    Info("OnInterstitialLoaded", adUnitId);
    Send(NetworkStatEvents::InterstitialLoadingFinishEvent);
    if (auto handler = TakePlayOnLoad(_interstitialPlayOnload, adUnitId))
        ShowInterstitial(adUnitId, std::move(handler->callback));
}

// The ad unit may be in either map, so both are checked: one for a show under way, the other for a
// request waiting on this load. No new load starts here; the next request for the placement asks
// for one.
void NetworkAdsMediator::OnInterstitialFailed(const std::string& adUnitId,
                                              const std::string& errorCode) {
    Info("OnInterstitialFailed", adUnitId + " " + errorCode);
    Send(NetworkStatEvents::InterstitialFailEvent);
    InterstitialFail(adUnitId);
    FailPlayOnLoad(_interstitialPlayOnload, adUnitId);
}

// An interstitial counts as successful as soon as it appears, whereas a rewarded ad has to wait
// for its reward.
void NetworkAdsMediator::OnInterstitialShown(const std::string& adUnitId) {
    Info("OnInterstitialShown", adUnitId);
    Send(NetworkStatEvents::InterstitialStartPlayEvent);
    InterstitialOk(adUnitId);
}

void NetworkAdsMediator::OnInterstitialClicked(const std::string& adUnitId) {
    Info("OnInterstitialClicked", adUnitId);
    Send(NetworkStatEvents::InterstitialClickEvent);
}

void NetworkAdsMediator::OnInterstitialDismissed(const std::string& adUnitId) {
    Info("OnInterstitialDismissed", adUnitId);
    Send(NetworkStatEvents::InterstitialCloseEvent);
    // Loads the next ad at once, so that the placement is ready again for its next request.
    if (auto block = Block(adUnitId))
        PrefetchInterstitial(*block, false, {});
    // Fails only a show that was never reported as shown.
    InterstitialFail(adUnitId);
}

// An expired ad can no longer be shown, so a fresh one is loaded in its place. No caller is
// answered, since expiry ends no request.
void NetworkAdsMediator::OnInterstitialExpired(const std::string& adUnitId) {
    Info("OnInterstitialExpired", adUnitId);
    if (auto block = Block(adUnitId))
        PrefetchInterstitial(*block, false, {});
}

void NetworkAdsMediator::OnRewardedVideoLoaded(const std::string& adUnitId) {
    Info("OnRewardedVideoLoaded", adUnitId);
    Send(NetworkStatEvents::RewardLoadingFinishEvent);
    if (auto handler = TakePlayOnLoad(_rewardsPlayOnload, adUnitId))
        ShowReward(adUnitId, std::move(handler->callback));
}

// Follows the same two steps as OnInterstitialFailed, on the rewarded maps.
void NetworkAdsMediator::OnRewardedVideoFailed(const std::string& adUnitId,
                                               const std::string& error) {
    Info("OnRewardedVideoFailed", adUnitId + " " + error);
    Send(NetworkStatEvents::RewardFailEvent);
    RewardFail(adUnitId);
    FailPlayOnLoad(_rewardsPlayOnload, adUnitId);
}

void NetworkAdsMediator::OnRewardedVideoExpired(const std::string& adUnitId) {
    Info("OnRewardedVideoExpired", adUnitId);
    if (auto block = Block(adUnitId))
        PrefetchReward(*block, false, {});
}

// Only reports the start. The caller is not answered yet, because the player may still close the
// ad before earning the reward.
void NetworkAdsMediator::OnRewardedVideoShown(const std::string& adUnitId) {
    Info("OnRewardedVideoShown", adUnitId);
    Send(NetworkStatEvents::RewardStartPlayEvent);
}

void NetworkAdsMediator::OnRewardedVideoClicked(const std::string& adUnitId) {
    Info("OnRewardedVideoClicked", adUnitId);
    Send(NetworkStatEvents::RewardClickEvent);
}

// Unlike a failed load, a failed playback is followed by a new load. The caller hears of the
// failure first, so a request made from its callback runs before that load is asked for.
void NetworkAdsMediator::OnRewardedVideoFailedToPlay(const std::string& adUnitId,
                                                     const std::string& error) {
    Info("OnRewardedVideoFailedToPlay", adUnitId + " " + error);
    Send(NetworkStatEvents::RewardFailEvent);
    RewardFail(adUnitId);
    if (auto block = Block(adUnitId))
        PrefetchReward(*block, false, {});
}

// The label and amount from the network are ignored: the caller learns only that a reward was
// earned and decides itself what to give.
void NetworkAdsMediator::OnRewardedVideoReceivedReward(const std::string& adUnitId,
                                                       const std::string& /*label*/,
                                                       float /*amount*/) {
    Info("OnRewardedVideoReceivedReward", adUnitId);
    Send(NetworkStatEvents::RewardGetPrizeEvent);
    RewardReceived(adUnitId);
}

// Whichever of the reward and close events comes first decides the answer, so Closed reaches the
// caller only if no reward event came before.
void NetworkAdsMediator::OnRewardedVideoClosed(const std::string& adUnitId) {
    Info("OnRewardedVideoClosed", adUnitId);
    Send(NetworkStatEvents::RewardCloseEvent);
    RewardClose(adUnitId);
    if (auto block = Block(adUnitId))
        PrefetchReward(*block, false, {});
}

void NetworkAdsMediator::OnRewardedVideoLeavingApplication(const std::string& adUnitId) {
    Info("OnRewardedVideoLeavingApplication", adUnitId);
}

// The revenue is optional in the SDK's data. When it is missing its key is left out, so an unknown
// revenue cannot be mistaken for zero.
engine::VariantMap NetworkAdsMediator::ImpressionParameters(const sdk::ImpressionData& data) {
    engine::VariantMap parameters{
        {"ad_placement_id", data.adGroupId},
        {"ad_ntw_name", data.networkName},
        {"ad_ntw_placement_id", data.networkPlacementId},
        {"ad_precision", data.precision},
    };
    if (data.publisherRevenue)
        parameters.emplace("ad_revenue", *data.publisherRevenue);
    return parameters;
}

void NetworkAdsMediator::OnImpressionTracked(const std::string& adUnitId,
                                             const sdk::ImpressionData& data) {
    std::string line = adUnitId;
    // The map returned here lives until the loop ends, so the references to its keys and values
    // stay valid. Each pair is appended as " key=value" after the ad unit id, and the line goes to
    // the log, not to the statistics handler.
    for (const auto& [key, value] : ImpressionParameters(data))
        line += " " + key + "=" + ToText(value);
    Info("OnImpressionTracked", line);
}

}  // namespace AdsModule
