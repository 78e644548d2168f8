#pragma once

#include <string_view>

class UserData;

// Composes the game's analytics events and sends them to the app-metrics back-end only. Each
// event is its group with one parameter whose value is the player's current level at the
// moment of sending.
class StatHandler {
public:
    static constexpr std::string_view ProgressGroup = "progress";
    static constexpr std::string_view MainGroup = "main";
    static constexpr std::string_view MainLevelStart = "level_start";
    static constexpr std::string_view MainLevelFinish = "level_finish";
    static constexpr std::string_view MainPourStart = "pour_start";
    static constexpr std::string_view MainPourFinish = "pour_finish";
    static constexpr std::string_view MainBakeStart = "bake_start";
    static constexpr std::string_view MainBakeFinish = "bake_finish";
    static constexpr std::string_view MainToppingStart = "topping_start";
    static constexpr std::string_view MainToppingFinish = "topping_finish";

    // Ad groups: what a rewarded video was for.
    static constexpr std::string_view Topping3 = "ads_topping_3";
    static constexpr std::string_view Topping4 = "ads_topping_4";
    static constexpr std::string_view UnlockPan = "ads_unlock_pan";
    static constexpr std::string_view UnlockDecor = "ads_unlock_decoration";
    static constexpr std::string_view X3Coins = "ads_tripple_reward";

    // Parameter keys of the ad events.
    static constexpr std::string_view AdsRequested = "ads_requested";
    static constexpr std::string_view AdsShown = "ads_shown";

    // "progress" with "progress_load_level_{level}".
    static void ProgressLoadLevel();
    // "progress" with "progress_level_passed_{level}".
    static void ProgressFinishLevel();
    // "main" with `eventName`.
    static void MainEvent(std::string_view eventName);
    // `adGroup` with "ads_requested".
    static void AdRequested(std::string_view adGroup);
    // `adGroup` with "ads_shown".
    static void AdShown(std::string_view adGroup);

    StatHandler() = delete;

private:
    static void Send(std::string_view group, std::string_view key);
    static UserData& _userData();
};
