#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/World.h"
#include "engine/math/RandomGenerator.h"
#include "sdk/adnetwork/IAdNetworkSdk.h"

namespace engine {
class Settings;
}

namespace sdk {

// The ad network of the desktop and headless builds. It fills, fails, plays and expires ads as
// its options say and delivers every notification from the frame loop on game time: add it to
// the world with World::AddSystem (and take it off before either goes away). A notification
// due now still waits for the next frame, so none arrives inside the call that caused it.
class SimulatedAdNetwork : public IAdNetworkSdk, public engine::IFrameSystem {
public:
    // What showing a loaded rewarded video does.
    enum class RewardedShow { RewardThenClose, CloseWithoutReward, FailToPlay };

    struct Options {
        double loadDelaySeconds = 1.0;
        // The share of loads that fill, 0..1, drawn from a generator seeded with `seed`.
        double fillRate = 1.0;
        int seed = 1;
        RewardedShow rewardedShow = RewardedShow::RewardThenClose;
        // A loaded ad expires this long after loading; 0 keeps it for good.
        double expirySeconds = 0;
        // How long a shown ad stays on screen before it closes.
        double showSeconds = 3.0;

        // From the set-up's settings: "adNetworkLoadDelay", "adNetworkFillRate",
        // "adNetworkSeed", "adNetworkRewardedShow" ("reward_then_close",
        // "close_without_reward" or "fail_to_play"), "adNetworkExpiry", "adNetworkShowLength".
        // Values out of range are reported and replaced by the nearest valid one.
        static Options FromSettings(const engine::Settings& settings);
    };

    static std::optional<RewardedShow> ParseRewardedShow(std::string_view text);

    SimulatedAdNetwork() : SimulatedAdNetwork(Options{}) {}
    explicit SimulatedAdNetwork(Options options);
    // Its timers refer to it.
    SimulatedAdNetwork(const SimulatedAdNetwork&) = delete;
    SimulatedAdNetwork& operator=(const SimulatedAdNetwork&) = delete;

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

    // Delivers the notifications that are due, in the order they were scheduled.
    void PollInput() override;

    const Options& options() const { return options_; }
    bool BannerVisible(const std::string& adUnitId) const;
    bool AdOnScreen() const { return adOnScreen_; }

    // The full-screen ad a person would see now, for a backend to draw.
    struct ShownAd {
        enum class Kind { Rewarded, Interstitial };
        Kind kind;
        std::string adUnitId;
        double shownAt;  // game time
        double length;   // seconds until it closes by itself
    };
    const std::optional<ShownAd>& shownAd() const { return shown_; }
    // Whether a visible banner sits at `position`.
    bool BannerShownAt(BannerPosition position) const;
    // The person closed the full-screen ad before its end: a rewarded video closes without its
    // reward, an interstitial is dismissed, both in the next frame. Nothing happens without one.
    void CloseShownAd();
    size_t PendingCount() const { return pending_.size(); }

private:
    struct Unit {
        bool enabled = false;
        bool loading = false;
        bool loaded = false;
        // Bumped whenever the loaded ad goes away, so its stale timers do nothing.
        uint64_t generation = 0;
    };
    // The two loadable formats share one life cycle.
    enum class Kind { Rewarded, Interstitial };
    struct Pending {
        double due;
        uint64_t order;
        std::function<void()> deliver;
    };
    struct Banner {
        BannerPosition position;
        float maxWidth;
        float maxHeight;
        bool visible;
    };

    static double Now();
    void Schedule(double delay, std::function<void()> deliver);
    std::map<std::string, Unit>& Units(Kind kind);
    const std::map<std::string, Unit>& Units(Kind kind) const;
    void Request(Kind kind, const std::string& adUnitId);
    // Takes the loaded ad for a show; false when there is none.
    bool Consume(Kind kind, const std::string& adUnitId);
    bool Loaded(Kind kind, const std::string& adUnitId) const;
    void RaiseLoaded(Kind kind, const std::string& adUnitId);
    void RaiseFailed(Kind kind, const std::string& adUnitId, const std::string& error);
    void RaiseExpired(Kind kind, const std::string& adUnitId);
    bool Fills();
    void Note(std::string_view what, const std::string& adUnitId) const;
    ImpressionData Impression(const std::string& adUnitId) const;

    Options options_;
    engine::RandomGenerator random_;
    AdNetworkEvents events_;
    AdNetworkConfiguration configuration_;
    std::map<std::string, Unit> rewarded_;
    std::map<std::string, Unit> interstitial_;
    std::map<std::string, Banner> banners_;
    std::vector<Pending> pending_;
    uint64_t nextOrder_ = 0;
    bool initializeRequested_ = false;
    bool initialized_ = false;
    bool adOnScreen_ = false;
    std::optional<ShownAd> shown_;
    // Bumped by each show and early close, so the timers of a show closed early do nothing.
    uint64_t showGeneration_ = 0;
};

}  // namespace sdk
