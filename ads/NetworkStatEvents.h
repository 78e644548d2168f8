/*
 * Holds compile-time string constants and no state: one group name plus separate event names for
 * the steps of rewarded and interstitial ads, so code that names an event can refer to a constant
 * instead of repeating its text.
 */
#pragma once

namespace AdsModule {

// Ad statistics events of the network mediator, all in one group.
struct NetworkStatEvents {
    // The text does not depend on the constant's name: renaming a constant leaves the value as it
    // was, while editing the string changes the event itself.
    static constexpr const char* NetworkGroup = "mopub";
    static constexpr const char* RewardLoadingStartEvent = "mo_pub_reward_loading_start_event";
    static constexpr const char* RewardLoadingFinishEvent = "mo_pub_reward_loading_finish_event";
    static constexpr const char* RewardStartPlayEvent = "mo_pub_reward_start_play_event";
    // Rewarded ads alone have a prize event; the interstitial names below have no counterpart.
    static constexpr const char* RewardGetPrizeEvent = "mo_pub_reward_get_prize_event";
    static constexpr const char* RewardClickEvent = "mo_pub_reward_click_event";
    static constexpr const char* RewardCloseEvent = "mo_pub_reward_close_event";
    static constexpr const char* RewardFailEvent = "mo_pub_reward_fail_event";
    static constexpr const char* InterstitialLoadingStartEvent =
        "mo_pub_interstitial_loading_start_event";
    static constexpr const char* InterstitialLoadingFinishEvent =
        "mo_pub_interstitial_loading_finish_event";
    static constexpr const char* InterstitialStartPlayEvent =
        "mo_pub_interstitial_start_play_event";
    static constexpr const char* InterstitialClickEvent = "mo_pub_interstitial_click_event";
    static constexpr const char* InterstitialCloseEvent = "mo_pub_interstitial_close_event";
    static constexpr const char* InterstitialFailEvent = "mo_pub_interstitial_fail_event";
};

}  // namespace AdsModule
