#pragma once

#include <string>

#include "engine/core/Event.h"
#include "sdk/adnetwork/ImpressionData.h"

namespace sdk {

// The SDK's notifications, raised on the main thread. Every one but the first names the ad unit.
struct AdNetworkEvents {
    engine::Event<std::string> onInitialised;  // a message nobody needs to read

    engine::Event<std::string> onInterstitialLoaded;
    engine::Event<std::string, std::string> onInterstitialLoadFailed;  // ad unit, error code
    engine::Event<std::string> onInterstitialShown;
    engine::Event<std::string> onInterstitialClicked;
    engine::Event<std::string> onInterstitialDismissed;
    engine::Event<std::string> onInterstitialExpired;

    engine::Event<std::string> onRewardedLoaded;
    engine::Event<std::string, std::string> onRewardedLoadFailed;  // ad unit, error text
    engine::Event<std::string> onRewardedExpired;
    engine::Event<std::string> onRewardedShown;
    engine::Event<std::string> onRewardedClicked;
    engine::Event<std::string, std::string> onRewardedPlayFailed;   // ad unit, error text
    engine::Event<std::string, std::string, float> onRewardEarned;  // label, amount
    engine::Event<std::string> onRewardedClosed;
    engine::Event<std::string> onLeavingApplication;

    engine::Event<std::string, ImpressionData> onImpression;
};

}  // namespace sdk
