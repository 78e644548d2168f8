/*
 * Plays the part of an ad network on the world's clock. Loads and shows are checked at once, but
 * their outcomes are queued by Schedule and raised by a later PollInput, so without polling no
 * event arrives. Both full-screen formats load through Request and are used up by Consume, with
 * one ad on screen at a time. Counters weed out stale callbacks: a Unit's generation follows its
 * loaded ad, and showGeneration_ follows the current show. Banners bypass the queue and are
 * entries in a map, changed at once.
 */
#include "sdk/adnetwork/SimulatedAdNetwork.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"

namespace sdk {

namespace {

// A wait lands on the first frame whose time is at least its end; frame times are exact sums
// of steps, so a small tolerance only absorbs the addition of the delay.
constexpr double kTimeTolerance = 1e-9;

double NonNegative(const engine::Settings& settings, const char* key, double def) {
    double value = settings.GetDouble(key, def);
    // The finite test also turns away NaN and infinity; an infinite delay would leave its callback
    // in the queue for good.
    if (std::isfinite(value) && value >= 0)
        return value;
    engine::Log::Warning(engine::Format("Setting '{0}' should be 0 or more; using {1}", key, def));
    return def;
}

}  // namespace

std::optional<SimulatedAdNetwork::RewardedShow> SimulatedAdNetwork::ParseRewardedShow(
    std::string_view text) {
    if (text == "reward_then_close")
        return RewardedShow::RewardThenClose;
    if (text == "close_without_reward")
        return RewardedShow::CloseWithoutReward;
    if (text == "fail_to_play")
        return RewardedShow::FailToPlay;
    return std::nullopt;
}

// The fallbacks are the initial values of Options itself, so a missing setting and a default-built
// Options agree. A bad value is logged and replaced, and reading goes on.
SimulatedAdNetwork::Options SimulatedAdNetwork::Options::FromSettings(
    const engine::Settings& settings) {
    Options options;
    options.loadDelaySeconds =
        NonNegative(settings, "adNetworkLoadDelay", options.loadDelaySeconds);
    double fill = settings.GetDouble("adNetworkFillRate", options.fillRate);
    // Written as a negated range test so that NaN, which fails every comparison, lands here too.
    // NaN cannot be clamped and takes the default, while 1.5 becomes 1 and -0.2 becomes 0.
    if (!(fill >= 0 && fill <= 1)) {
        double clamped = std::isnan(fill) ? options.fillRate : std::clamp(fill, 0.0, 1.0);
        engine::Log::Warning(engine::Format(
            "Setting 'adNetworkFillRate' should be between 0 and 1; using {0}", clamped));
        fill = clamped;
    }
    options.fillRate = fill;
    options.seed = settings.GetInt("adNetworkSeed", options.seed);
    std::string show = settings.GetString("adNetworkRewardedShow", "reward_then_close");
    if (auto parsed = ParseRewardedShow(show))
        options.rewardedShow = *parsed;
    else
        engine::Log::Warning(engine::Format(
            "Setting 'adNetworkRewardedShow' should be reward_then_close, close_without_reward "
            "or fail_to_play, not '{0}'; using reward_then_close",
            show));
    options.expirySeconds = NonNegative(settings, "adNetworkExpiry", options.expirySeconds);
    options.showSeconds = NonNegative(settings, "adNetworkShowLength", options.showSeconds);
    return options;
}

// random_ reads the seed from options_, because the parameter has been moved from; options_ must
// therefore be declared before random_.
SimulatedAdNetwork::SimulatedAdNetwork(Options options)
    : options_(std::move(options)), random_(options_.seed) {}

// Without a world the time stands at 0, so callbacks with no delay still fall due while those with
// a real delay wait.
double SimulatedAdNetwork::Now() {
    engine::World* world = engine::World::TryCurrent();
    return world ? world->time() : 0.0;
}

// Even a delay of 0 only queues the callback, which keeps events out of the call that caused them.
// The growing order number lets callbacks with the same due time run in the order they were
// scheduled.
void SimulatedAdNetwork::Schedule(double delay, std::function<void()> deliver) {
    pending_.push_back(Pending{Now() + delay, nextOrder_++, std::move(deliver)});
}

void SimulatedAdNetwork::PollInput() {
    double now = Now();
    // The test is true for what must still wait, so the due entries gather at the end, from where
    // they are moved out.
    auto firstDue = std::stable_partition(pending_.begin(), pending_.end(), [&](const Pending& p) {
        return p.due > now + kTimeTolerance;
    });
    std::vector<Pending> due(std::make_move_iterator(firstDue),
                             std::make_move_iterator(pending_.end()));
    // The due entries leave the queue before any of them runs, because a callback may call
    // Schedule, which can reallocate pending_ and would break a loop over it.
    pending_.erase(firstDue, pending_.end());
    // Earlier due times go first when one long frame covers several: an entry due at 1.5 runs
    // before one due at 2.0, even if it was scheduled later.
    std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    // What these schedule goes into pending_ and waits for a later frame.
    for (Pending& pending : due)
        pending.deliver();
}

void SimulatedAdNetwork::Note(std::string_view what, const std::string& adUnitId) const {
    if (configuration_.logLevel == AdNetworkConfiguration::LogLevel::Debug)
        engine::Log::Info(engine::Format("ad network: {0} {1}", what, adUnitId));
}

void SimulatedAdNetwork::Initialise(const AdNetworkConfiguration& configuration) {
    if (initializeRequested_)
        return;
    // Set on the request and not on delivery, so a second call made before the next poll is
    // ignored as well.
    initializeRequested_ = true;
    configuration_ = configuration;
    Schedule(0, [this] {
        // Loads requested before this point fail, so callers have to wait for the event raised
        // below.
        initialized_ = true;
        Note("initialised with ad unit", configuration_.adUnitId);
        events_.onInitialised.Raise("simulated network ready");
    });
}

void SimulatedAdNetwork::EnableAdUnits(AdFormat format, const std::vector<std::string>& adUnitIds) {
    if (format == AdFormat::Banner)
        return;  // banners need nothing before they are requested
    auto& units = Units(format == AdFormat::Rewarded ? Kind::Rewarded : Kind::Interstitial);
    // Creates the entry when the id is new; for a known id the loaded ad and its generation are
    // kept.
    for (const std::string& id : adUnitIds)
        units[id].enabled = true;
}

std::map<std::string, SimulatedAdNetwork::Unit>& SimulatedAdNetwork::Units(Kind kind) {
    return kind == Kind::Rewarded ? rewarded_ : interstitial_;
}

const std::map<std::string, SimulatedAdNetwork::Unit>& SimulatedAdNetwork::Units(Kind kind) const {
    return kind == Kind::Rewarded ? rewarded_ : interstitial_;
}

void SimulatedAdNetwork::RaiseLoaded(Kind kind, const std::string& adUnitId) {
    Note("loaded", adUnitId);
    if (kind == Kind::Rewarded)
        events_.onRewardedLoaded.Raise(adUnitId);
    else
        events_.onInterstitialLoaded.Raise(adUnitId);
}

void SimulatedAdNetwork::RaiseFailed(Kind kind, const std::string& adUnitId,
                                     const std::string& error) {
    Note("failed to load", adUnitId);
    if (kind == Kind::Rewarded)
        events_.onRewardedLoadFailed.Raise(adUnitId, error);
    else
        events_.onInterstitialLoadFailed.Raise(adUnitId, error);
}

void SimulatedAdNetwork::RaiseExpired(Kind kind, const std::string& adUnitId) {
    Note("expired", adUnitId);
    if (kind == Kind::Rewarded)
        events_.onRewardedExpired.Raise(adUnitId);
    else
        events_.onInterstitialExpired.Raise(adUnitId);
}

// Rates of 0 and 1 decide without drawing a random number. In between, a rate of 0.25 fills on a
// draw of 0.1 and not on one of 0.3.
bool SimulatedAdNetwork::Fills() {
    if (options_.fillRate >= 1)
        return true;
    if (options_.fillRate <= 0)
        return false;
    return random_.Value() < options_.fillRate;
}

void SimulatedAdNetwork::Request(Kind kind, const std::string& adUnitId) {
    // Captures by value, because the queued callback runs after Request has returned and its
    // arguments may be gone.
    auto fail = [this, kind, adUnitId](std::string error) {
        Schedule(0, [this, kind, adUnitId, error] { RaiseFailed(kind, adUnitId, error); });
    };
    if (!initialized_)
        return fail("the SDK is not initialised");
    Unit& unit = Units(kind)[adUnitId];
    if (!unit.enabled)
        return fail("the ad unit is not enabled");
    if (unit.loading)
        return;  // the load under way answers this request too
    // A loaded ad is announced again, not replaced. If it is shown or expires before the
    // announcement is delivered, its generation has moved on and the announcement is dropped.
    if (unit.loaded) {
        uint64_t generation = unit.generation;
        Schedule(0, [this, kind, adUnitId, generation] {
            if (Units(kind)[adUnitId].generation == generation)
                RaiseLoaded(kind, adUnitId);
        });
        return;
    }
    unit.loading = true;
    // Ties the callbacks below to this one load. If it becomes generation 1, showing the ad makes
    // it 2, and the expiry timer that still holds 1 does nothing.
    uint64_t generation = ++unit.generation;
    // Drawn at the request, so with a given seed the results follow the order of requests and not
    // that of deliveries.
    bool fills = Fills();
    Schedule(options_.loadDelaySeconds, [this, kind, adUnitId, generation, fills] {
        Unit& loading = Units(kind)[adUnitId];
        if (loading.generation != generation)
            return;
        // Cleared before either event, so that a handler which asks for another load is not taken
        // for part of this one.
        loading.loading = false;
        if (!fills) {
            RaiseFailed(kind, adUnitId, "no fill");
            return;
        }
        loading.loaded = true;
        // An expiry of 0 means that ads do not expire. The time counts from the delivery of the
        // load: an ad delivered at 6 with an expiry of 10 goes at 16.
        if (options_.expirySeconds > 0) {
            Schedule(options_.expirySeconds, [this, kind, adUnitId, generation] {
                Unit& expiring = Units(kind)[adUnitId];
                if (expiring.generation != generation || !expiring.loaded)
                    return;
                expiring.loaded = false;
                // Makes a repeat announcement still in the queue for this ad go stale.
                ++expiring.generation;
                RaiseExpired(kind, adUnitId);
            });
        }
        RaiseLoaded(kind, adUnitId);
    });
}

bool SimulatedAdNetwork::Loaded(Kind kind, const std::string& adUnitId) const {
    const auto& units = Units(kind);
    // Uses find because operator[] would add an entry, which a const query cannot do; an unknown
    // ad unit counts as not loaded.
    auto found = units.find(adUnitId);
    return found != units.end() && found->second.loaded;
}

bool SimulatedAdNetwork::Consume(Kind kind, const std::string& adUnitId) {
    if (!Loaded(kind, adUnitId))
        return false;
    Unit& unit = Units(kind)[adUnitId];
    unit.loaded = false;
    ++unit.generation;  // the ad's expiry no longer applies
    return true;
}

// The figures are fixed, and the ad unit's own id serves as the placement.
ImpressionData SimulatedAdNetwork::Impression(const std::string& adUnitId) const {
    return ImpressionData{"simulated-group", "simulated", adUnitId, 0.01, "estimated"};
}

void SimulatedAdNetwork::LoadRewarded(const std::string& adUnitId,
                                      const AdRequestOptions& /*options*/) {
    Request(Kind::Rewarded, adUnitId);
}

bool SimulatedAdNetwork::HasRewarded(const std::string& adUnitId) const {
    return Loaded(Kind::Rewarded, adUnitId);
}

void SimulatedAdNetwork::ShowRewarded(const std::string& adUnitId,
                                      const std::string& /*customData*/) {
    auto failToPlay = [this, adUnitId](std::string error) {
        Schedule(0, [this, adUnitId, error] {
            Note("failed to play", adUnitId);
            events_.onRewardedPlayFailed.Raise(adUnitId, error);
        });
    };
    // Tested before Consume, so a show refused because of another ad leaves the loaded video in
    // place.
    if (adOnScreen_)
        return failToPlay("another ad is on screen");
    if (!Consume(Kind::Rewarded, adUnitId))
        return failToPlay("no video is loaded");
    // Comes after Consume, so a simulated playback failure uses up the video and a new one has to
    // be loaded.
    if (options_.rewardedShow == RewardedShow::FailToPlay)
        return failToPlay("the video could not be played");

    adOnScreen_ = true;
    shown_ = ShownAd{ShownAd::Kind::Rewarded, adUnitId, Now(), options_.showSeconds};
    // Marks this show, so that the timed callbacks below can tell whether it was closed early.
    // With a length of 5 and a start at 20, the shown event goes out at the next poll and the
    // reward and the close at 25.
    const uint64_t generation = ++showGeneration_;
    Schedule(0, [this, adUnitId] {
        Note("rewarded video shown", adUnitId);
        events_.onRewardedShown.Raise(adUnitId);
        events_.onImpression.Raise(adUnitId, Impression(adUnitId));
    });
    // Must be scheduled before the close: both fall due at the same time, and the lower order
    // number puts the reward first.
    if (options_.rewardedShow == RewardedShow::RewardThenClose)
        Schedule(options_.showSeconds, [this, adUnitId, generation] {
            if (generation != showGeneration_)
                return;
            Note("reward received", adUnitId);
            events_.onRewardEarned.Raise(adUnitId, "reward", 1.0f);
        });
    Schedule(options_.showSeconds, [this, adUnitId, generation] {
        if (generation != showGeneration_)
            return;
        // The screen is freed before the event, so that a handler may show the next ad at once.
        adOnScreen_ = false;
        shown_.reset();
        Note("rewarded video closed", adUnitId);
        events_.onRewardedClosed.Raise(adUnitId);
    });
}

void SimulatedAdNetwork::LoadInterstitial(const std::string& adUnitId,
                                          const AdRequestOptions& /*options*/) {
    Request(Kind::Interstitial, adUnitId);
}

bool SimulatedAdNetwork::HasInterstitial(const std::string& adUnitId) const {
    return Loaded(Kind::Interstitial, adUnitId);
}

void SimulatedAdNetwork::ShowInterstitial(const std::string& adUnitId) {
    if (adOnScreen_ || !Consume(Kind::Interstitial, adUnitId)) {
        // adOnScreen_ still tells the two causes apart, since Consume does not change it and is
        // not even called while an ad is up. The refusal goes out as a load failure because
        // interstitials have no event for a failed show.
        std::string error = adOnScreen_ ? "another ad is on screen" : "no interstitial is ready";
        Schedule(0, [this, adUnitId, error] { RaiseFailed(Kind::Interstitial, adUnitId, error); });
        return;
    }
    adOnScreen_ = true;
    shown_ = ShownAd{ShownAd::Kind::Interstitial, adUnitId, Now(), options_.showSeconds};
    const uint64_t generation = ++showGeneration_;
    Schedule(0, [this, adUnitId] {
        Note("interstitial shown", adUnitId);
        events_.onInterstitialShown.Raise(adUnitId);
        events_.onImpression.Raise(adUnitId, Impression(adUnitId));
    });
    Schedule(options_.showSeconds, [this, adUnitId, generation] {
        if (generation != showGeneration_)
            return;
        adOnScreen_ = false;
        shown_.reset();
        Note("interstitial dismissed", adUnitId);
        events_.onInterstitialDismissed.Raise(adUnitId);
    });
}

void SimulatedAdNetwork::CreateBanner(const std::string& adUnitId, BannerPosition position,
                                      float maxWidth, float maxHeight) {
    if (!initialized_)
        return;
    // A second request for the same ad unit replaces the banner and makes it visible again, even
    // if it had been hidden.
    banners_[adUnitId] = Banner{position, maxWidth, maxHeight, true};
    Note("banner shown", adUnitId);
}

void SimulatedAdNetwork::SetBannerVisible(const std::string& adUnitId, bool visible) {
    auto found = banners_.find(adUnitId);
    if (found != banners_.end())
        found->second.visible = visible;
}

void SimulatedAdNetwork::DestroyBanner(const std::string& adUnitId) {
    banners_.erase(adUnitId);
}

bool SimulatedAdNetwork::BannerVisible(const std::string& adUnitId) const {
    auto found = banners_.find(adUnitId);
    return found != banners_.end() && found->second.visible;
}

void SimulatedAdNetwork::CloseShownAd() {
    if (!shown_)
        return;
    // Copied because shown_ is reset on the next line, while the callback still needs the kind and
    // the ad unit.
    const ShownAd closed = *shown_;
    shown_.reset();
    adOnScreen_ = false;
    // Cancels the timed callbacks of this show, so a rewarded video closed before its end gives no
    // reward and is not reported closed twice. The shown event has no such check and, if still
    // queued, goes out ahead of the close.
    ++showGeneration_;
    Schedule(0, [this, closed] {
        if (closed.kind == ShownAd::Kind::Rewarded) {
            Note("rewarded video closed early", closed.adUnitId);
            events_.onRewardedClosed.Raise(closed.adUnitId);
        } else {
            Note("interstitial closed early", closed.adUnitId);
            events_.onInterstitialDismissed.Raise(closed.adUnitId);
        }
    });
}

// Hidden banners do not count, and with no banners at all the answer is false.
bool SimulatedAdNetwork::BannerShownAt(BannerPosition position) const {
    return std::any_of(banners_.begin(), banners_.end(), [position](const auto& entry) {
        return entry.second.visible && entry.second.position == position;
    });
}

}  // namespace sdk
