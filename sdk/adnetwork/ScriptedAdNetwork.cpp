/*
 * Stands in for the ad network in tests. The commands of the interface only write a line of text
 * and keep their arguments, while the notification methods raise their event at once, inside the
 * test's own call. The two sets of loaded ad units join these halves: notifications and shows
 * change them, and the Has queries read them without leaving a line. The order of calls is not
 * checked, so a test may raise an event that no command led to.
 */
#include "sdk/adnetwork/ScriptedAdNetwork.h"

#include <algorithm>

namespace sdk {

namespace {

// These words become part of the recorded lines, so a test that compares whole calls depends on
// them.
const char* FormatName(IAdNetworkSdk::AdFormat format) {
    switch (format) {
        case IAdNetworkSdk::AdFormat::Rewarded:
            return "rewarded";
        case IAdNetworkSdk::AdFormat::Interstitial:
            return "interstitial";
        case IAdNetworkSdk::AdFormat::Banner:
            return "banner";
    }
    // Only a value outside the enum gets here.
    return "?";
}

void Mark(std::set<std::string>& set, const std::string& adUnitId, bool on) {
    if (on)
        set.insert(adUnitId);
    else
        set.erase(adUnitId);
}

}  // namespace

// IsInitialised() stays false after this until the test calls Initialised(). A repeated call is
// recorded again and replaces the kept configuration.
void ScriptedAdNetwork::Initialise(const AdNetworkConfiguration& configuration) {
    configuration_ = configuration;
    Record("Initialise " + configuration.adUnitId);
}

void ScriptedAdNetwork::EnableAdUnits(AdFormat format, const std::vector<std::string>& adUnitIds) {
    std::string call = std::string("EnableAdUnits ") + FormatName(format);
    // The first id follows a space and the others a comma: rewarded units a and b give
    // "EnableAdUnits rewarded a,b". An empty list leaves the format as the last word.
    for (size_t i = 0; i < adUnitIds.size(); ++i)
        call += (i == 0 ? " " : ",") + adUnitIds[i];
    Record(std::move(call));
}

void ScriptedAdNetwork::LoadRewarded(const std::string& adUnitId, const AdRequestOptions& options) {
    Record("LoadRewarded " + adUnitId);
    // The line does not show the options, so they are kept here in the same order. ClearCalls()
    // empties the lines but not this list, after which the two no longer match by position.
    rewardedRequests_.push_back(options);
}

bool ScriptedAdNetwork::HasRewarded(const std::string& adUnitId) const {
    return rewardedLoaded_.count(adUnitId) > 0;
}

void ScriptedAdNetwork::ShowRewarded(const std::string& adUnitId, const std::string& customData) {
    Record("ShowRewarded " + adUnitId + (customData.empty() ? "" : " " + customData));
    // The ad is used up by the call itself, before any notification, so HasRewarded() answers
    // false until the ad unit is marked as loaded again.
    rewardedLoaded_.erase(adUnitId);
}

void ScriptedAdNetwork::LoadInterstitial(const std::string& adUnitId,
                                         const AdRequestOptions& options) {
    Record("LoadInterstitial " + adUnitId);
    interstitialRequests_.push_back(options);
}

bool ScriptedAdNetwork::HasInterstitial(const std::string& adUnitId) const {
    return interstitialReady_.count(adUnitId) > 0;
}

void ScriptedAdNetwork::ShowInterstitial(const std::string& adUnitId) {
    Record("ShowInterstitial " + adUnitId);
    interstitialReady_.erase(adUnitId);
}

void ScriptedAdNetwork::CreateBanner(const std::string& adUnitId, BannerPosition position,
                                     float maxWidth, float maxHeight) {
    // Position and size are left out of the line; a test finds them in bannerRequests_.
    Record("CreateBanner " + adUnitId);
    bannerRequests_.push_back(Banner{adUnitId, position, maxWidth, maxHeight});
}

void ScriptedAdNetwork::SetBannerVisible(const std::string& adUnitId, bool visible) {
    Record(std::string("SetBannerVisible ") + adUnitId + (visible ? " true" : " false"));
}

// The entry in bannerRequests_ stays, because that list holds the requests made and not the
// banners on screen.
void ScriptedAdNetwork::DestroyBanner(const std::string& adUnitId) {
    Record("DestroyBanner " + adUnitId);
}

void ScriptedAdNetwork::Initialised() {
    // Set before the event, so that a handler asking IsInitialised() gets true.
    initialized_ = true;
    events_.onInitialised.Raise("initialised");
}

void ScriptedAdNetwork::InterstitialLoaded(const std::string& adUnitId) {
    // Marked before the event, so that a handler may query the ad or show it straight away.
    interstitialReady_.insert(adUnitId);
    events_.onInterstitialLoaded.Raise(adUnitId);
}

void ScriptedAdNetwork::InterstitialLoadFailed(const std::string& adUnitId,
                                               const std::string& errorCode) {
    // Removed before the event, so that a handler which queries the ad unit already finds it
    // empty.
    interstitialReady_.erase(adUnitId);
    events_.onInterstitialLoadFailed.Raise(adUnitId, errorCode);
}

void ScriptedAdNetwork::InterstitialShown(const std::string& adUnitId) {
    events_.onInterstitialShown.Raise(adUnitId);
}

void ScriptedAdNetwork::InterstitialClicked(const std::string& adUnitId) {
    events_.onInterstitialClicked.Raise(adUnitId);
}

// The ready set is left alone: ShowInterstitial already took the ad, and one loaded since then
// must stay.
void ScriptedAdNetwork::InterstitialDismissed(const std::string& adUnitId) {
    events_.onInterstitialDismissed.Raise(adUnitId);
}

void ScriptedAdNetwork::InterstitialExpired(const std::string& adUnitId) {
    interstitialReady_.erase(adUnitId);
    events_.onInterstitialExpired.Raise(adUnitId);
}

void ScriptedAdNetwork::RewardedLoaded(const std::string& adUnitId) {
    rewardedLoaded_.insert(adUnitId);
    events_.onRewardedLoaded.Raise(adUnitId);
}

void ScriptedAdNetwork::RewardedLoadFailed(const std::string& adUnitId, const std::string& error) {
    rewardedLoaded_.erase(adUnitId);
    events_.onRewardedLoadFailed.Raise(adUnitId, error);
}

void ScriptedAdNetwork::RewardedExpired(const std::string& adUnitId) {
    rewardedLoaded_.erase(adUnitId);
    events_.onRewardedExpired.Raise(adUnitId);
}

void ScriptedAdNetwork::RewardedShown(const std::string& adUnitId) {
    events_.onRewardedShown.Raise(adUnitId);
}

void ScriptedAdNetwork::RewardedClicked(const std::string& adUnitId) {
    events_.onRewardedClicked.Raise(adUnitId);
}

void ScriptedAdNetwork::RewardedPlayFailed(const std::string& adUnitId, const std::string& error) {
    events_.onRewardedPlayFailed.Raise(adUnitId, error);
}

void ScriptedAdNetwork::RewardEarned(const std::string& adUnitId, const std::string& label,
                                     float amount) {
    events_.onRewardEarned.Raise(adUnitId, label, amount);
}

void ScriptedAdNetwork::RewardedClosed(const std::string& adUnitId) {
    events_.onRewardedClosed.Raise(adUnitId);
}

void ScriptedAdNetwork::LeavingApplication(const std::string& adUnitId) {
    events_.onLeavingApplication.Raise(adUnitId);
}

void ScriptedAdNetwork::ImpressionTracked(const std::string& adUnitId, const ImpressionData& data) {
    events_.onImpression.Raise(adUnitId, data);
}

void ScriptedAdNetwork::SetRewardedLoaded(const std::string& adUnitId, bool loaded) {
    Mark(rewardedLoaded_, adUnitId, loaded);
}

void ScriptedAdNetwork::SetInterstitialLoaded(const std::string& adUnitId, bool loaded) {
    Mark(interstitialReady_, adUnitId, loaded);
}

int ScriptedAdNetwork::CountCalls(const std::string& call) const {
    // Whole lines are compared, so "LoadRewarded" does not count "LoadRewarded r1".
    return static_cast<int>(std::count(calls_.begin(), calls_.end(), call));
}

}  // namespace sdk
