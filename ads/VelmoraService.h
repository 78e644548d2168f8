#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/AdBlock.h"
#include "ads/VelmoraRotation.h"
#include "engine/core/Routine.h"

namespace AdsModule {

// The client of the ad-rotation service: asks it, per placement, which ad blocks may serve it.
class VelmoraService {
public:
    static constexpr const char* AdTypeInterstitial = "interstitial";
    static constexpr const char* AdTypeRewarded = "rewarded";
    static constexpr const char* AdTypeBanner = "banner";
    static constexpr int32_t VelmoraProviderNetworkSdk = 24;
    static constexpr const char* VelmoraRotationUrl = "/api/v1/sdk/rotation";
    // Far more blocks than a placement can use: a longer reply is cut here, with one warning,
    // so that a huge one cannot stall the game while every block is set up.
    static constexpr size_t MaxBlocksPerPlacement = 100;

    using AdBlocksCallback = std::function<void(std::vector<AdBlock>)>;
    using RotationCallback = std::function<void(const VelmoraRotation&)>;
    using ErrorCallback = std::function<void()>;

    VelmoraService(int32_t appId, std::string token);

    // The service's address, scheme and host ("https://rotation.example.com"), shared by every
    // client and set by the application at start; trailing slashes are dropped. A routine
    // uses the address that was set when it was made.
    static void SetBaseUrl(std::string baseUrl);
    static const std::string& BaseUrl();

    // Routines for the caller (the ads manager component) to start. GetAdBlocks fetches the
    // placements one after another and calls `callback` once, at the end, with the accepted
    // blocks in placement order and reply order; failures are logged and reported as ad
    // statistics events, and the placement adds no blocks.
    engine::Routine GetAdBlocks(std::vector<int32_t> placements,
                                std::vector<int32_t> allowedAdsMediatorTypes,
                                AdBlocksCallback callback) const;
    // Fetches one placement; onSuccess gets the reply when its "ret" is 1, else onError runs.
    engine::Routine GetAdBlock(int32_t placementId, RotationCallback onSuccess,
                               ErrorCallback onError) const;

    // The rotation request's address for a placement, every query value percent-encoded.
    std::string RotationRequestUrl(int32_t placementId) const;

    // What one placement's reply body adds to `result` in GetAdBlocks: its accepted blocks in
    // reply order, with the warnings and statistics events the reply calls for. False for a body
    // that is not a rotation reply or whose "ret" is not 1 (warned and reported as a failed load).
    static bool ReadReply(int32_t placementId, std::string_view body,
                          const std::vector<int32_t>& allowedAdsMediatorTypes,
                          std::vector<AdBlock>& result);

private:
    // ReadReply's work on a reply already parsed; null for one that is not a rotation reply.
    static bool UseRotation(int32_t placementId, const VelmoraRotation* rotation,
                            const std::vector<int32_t>& allowedAdsMediatorTypes,
                            std::vector<AdBlock>& result);

    // What a routine needs, copied when it is made, so it never reads the service again.
    struct Request {
        std::string baseUrl;
        std::string token;
        std::string userId;
        std::string version;
        int32_t appId = 0;
        std::string Url(int32_t placementId) const;
    };
    Request MakeRequest() const;
    static engine::Routine FetchAdBlocks(Request request, std::vector<int32_t> placements,
                                         std::vector<int32_t> allowed, AdBlocksCallback callback);
    static engine::Routine FetchAdBlock(Request request, int32_t placementId,
                                        RotationCallback onSuccess, ErrorCallback onError);

    int32_t _velmoraAppId;
    std::string _velmoraToken;
};

}  // namespace AdsModule
