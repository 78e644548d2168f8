/*
 * Asks the rotation service over HTTP which ad blocks may serve a placement and turns the replies
 * into a flat list of AdBlock. GetAdBlocks and GetAdBlock copy the settings into a Request and
 * pass it to a coroutine, which parses the reply off the frame and resumes when the request is
 * done. The list version sends accepted replies and rejected ones through UseRotation, as does the
 * synchronous ReadReply, so the provider filter, the cap and the reporting are the same for both.
 * The base address is the one piece of state that all clients share.
 */
#include "ads/VelmoraService.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

#include "ads/AdStatisticEvents.h"
#include "ads/AdStatisticService.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/net/JsonMapper.h"
#include "engine/net/UrlQuery.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/DeviceInfo.h"

namespace AdsModule {

namespace {

using Statistics::AdStatisticEvents;
using Statistics::AdStatisticService;

// A function-local static is built on first use, so a call made during static initialization still
// finds a constructed string.
std::string& SharedBaseUrl() {
    static std::string url;
    return url;
}

// The placement id is appended to the event name itself, so each placement gives a distinct event.
void ReportFailedPlacement(int32_t placementId) {
    AdStatisticService::SendEvent(
        AdStatisticEvents::AdsManagerGroup,
        engine::Format("{0}{1}", AdStatisticEvents::AdsManagerGroupFailedToLoadPlacementFromVelmora,
                       placementId));
}

// A body that is not a JSON object counts as a reply whose "ret" is not 1.
bool ParseRotation(std::string_view body, VelmoraRotation& rotation) {
    return engine::JsonMapper::FromJson(body, rotation) && rotation.ret == 1;
}

// The reply parsed on the request's reader thread: a reply of many blocks takes longer to
// parse than a frame lasts. Empty until then, and for a reply that is not a rotation.
using ParsedRotation = std::shared_ptr<std::optional<VelmoraRotation>>;

// Must be called before the request is awaited. The returned holder is still empty at that point;
// read it only after the await.
ParsedRotation ParseOffFrame(engine::WebRequest& web) {
    auto parsed = std::make_shared<std::optional<VelmoraRotation>>();
    // The lambda owns a share of the holder, so the result has somewhere to go even if the routine
    // that asked for it is gone by then.
    web.ReadReplyOffFrame([parsed](engine::WebResponse& reply) {
        VelmoraRotation rotation;
        if (reply.Answered() && ParseRotation(reply.body, rotation))
            *parsed = std::move(rotation);
        // Nobody reads the text again, and copying it out would cost the frame.
        reply.body = std::string();
    });
    return parsed;
}

}  // namespace

VelmoraService::VelmoraService(int32_t appId, std::string token)
    : _velmoraAppId(appId), _velmoraToken(std::move(token)) {}

// Url() appends a path that starts with "/", so a kept trailing slash would double it. The loop
// removes several in a row and checks for empty first, because back() on an empty string is
// undefined.
void VelmoraService::SetBaseUrl(std::string baseUrl) {
    while (!baseUrl.empty() && baseUrl.back() == '/')
        baseUrl.pop_back();
    SharedBaseUrl() = std::move(baseUrl);
}

// The reference follows later SetBaseUrl calls; MakeRequest takes a copy to pin the address.
const std::string& VelmoraService::BaseUrl() {
    return SharedBaseUrl();
}

VelmoraService::Request VelmoraService::MakeRequest() const {
    return Request{BaseUrl(), _velmoraToken, engine::DeviceInfo::DeviceUniqueIdentifier(),
                   engine::DeviceInfo::ApplicationVersion(), _velmoraAppId};
}

std::string VelmoraService::Request::Url(int32_t placementId) const {
    // Encoded, so a value holding "&", "=" or a space cannot change the request.
    engine::UrlQuery query;
    query.Add("token", token)
        .Add("user_id", userId)
        .Add("app_id", appId)
        .Add("version_app", version)
        .Add("placement_id", placementId);
    return baseUrl + VelmoraRotationUrl + "?" + query.ToString();
}

std::string VelmoraService::RotationRequestUrl(int32_t placementId) const {
    return MakeRequest().Url(placementId);
}

// A plain function, not a coroutine: the settings are read during this call, whenever the returned
// routine gets to run.
engine::Routine VelmoraService::GetAdBlocks(std::vector<int32_t> placements,
                                            std::vector<int32_t> allowedAdsMediatorTypes,
                                            AdBlocksCallback callback) const {
    return FetchAdBlocks(MakeRequest(), std::move(placements), std::move(allowedAdsMediatorTypes),
                         std::move(callback));
}

engine::Routine VelmoraService::GetAdBlock(int32_t placementId, RotationCallback onSuccess,
                                           ErrorCallback onError) const {
    return FetchAdBlock(MakeRequest(), placementId, std::move(onSuccess), std::move(onError));
}

// The parameters are taken by value because a coroutine keeps its own copies of them across each
// suspension, while a reference could outlive what it points to.
engine::Routine VelmoraService::FetchAdBlocks(Request request, std::vector<int32_t> placements,
                                              std::vector<int32_t> allowed,
                                              AdBlocksCallback callback) {
    std::vector<AdBlock> result;
    for (const int32_t placementId : placements) {
        engine::WebRequest web = engine::WebRequest::Get(request.Url(placementId));
        const ParsedRotation parsed = ParseOffFrame(web);
        const engine::WebResponse response = co_await web;
        // No answer and an unusable answer are told apart only in the log; both send the
        // failed-placement event. The loop then goes on, so one failed placement does not cost the
        // others their blocks.
        if (!response.Answered()) {
            engine::Log::Warning(engine::Format(
                "AdManager Failed to load Placements : {0} from Velmora", placementId));
            ReportFailedPlacement(placementId);
            continue;
        }
        // The pointer leads into the holder, which lives until the end of this pass; UseRotation
        // copies what it keeps.
        UseRotation(placementId, parsed->has_value() ? &**parsed : nullptr, allowed, result);
    }
    // Runs even when nothing was accepted, with an empty list, so the caller learns that the fetch
    // is over.
    if (callback)
        callback(std::move(result));
}

// Parses on the calling thread, unlike the routines.
bool VelmoraService::ReadReply(int32_t placementId, std::string_view body,
                               const std::vector<int32_t>& allowed, std::vector<AdBlock>& result) {
    VelmoraRotation rotation;
    const bool parsed = ParseRotation(body, rotation);
    return UseRotation(placementId, parsed ? &rotation : nullptr, allowed, result);
}

bool VelmoraService::UseRotation(int32_t placementId, const VelmoraRotation* rotation,
                                 const std::vector<int32_t>& allowed,
                                 std::vector<AdBlock>& result) {
    // Nothing has been added to the result yet, so a rejected reply leaves the blocks of earlier
    // placements as they were.
    if (!rotation) {
        engine::Log::Warning(engine::Format(
            "AdManager Received corrupted data from Velmora to placement {0}", placementId));
        ReportFailedPlacement(placementId);
        return false;
    }
    // The cap applies before the provider filter, so blocks that are not allowed use up places
    // too. Of 250 listed blocks, indexes 0 to 99 are looked at and the rest are neither added nor
    // reported.
    size_t count = rotation->data.size();
    if (count > MaxBlocksPerPlacement) {
        engine::Log::Warning(
            engine::Format("AdManager Placement {0} lists {1} blocks; only the first {2} are used",
                           placementId, count, MaxBlocksPerPlacement));
        count = MaxBlocksPerPlacement;
    }
    for (size_t index = 0; index < count; ++index) {
        const VelmoraBlock& block = rotation->data[index];
        if (std::find(allowed.begin(), allowed.end(), block.provider_id) == allowed.end()) {
            engine::Log::Warning(engine::Format(
                "AdManager Get not allowed AdsMediatorType form Velmora. Placement: {0}, "
                "Provider_id: {1}",
                placementId, block.provider_id));
            AdStatisticService::SendEvent(
                AdStatisticEvents::AdsManagerGroup,
                engine::Format(
                    "{0}{1}",
                    AdStatisticEvents::AdsManagerGroupGetNotAllowedMediationTypeInPlacement,
                    placementId));
            continue;
        }
        // The order is the index in the reply, not in the result: with only provider 24 allowed,
        // providers 24, 7, 24 give blocks of order 0 and 2.
        result.emplace_back(block.attributes.block_id, block.attributes.type, block.provider_id,
                            placementId, static_cast<int32_t>(index));
        engine::Log::Info("AdManager AdBlocks " + block.attributes.type);
    }
    return true;
}

engine::Routine VelmoraService::FetchAdBlock(Request request, int32_t placementId,
                                             RotationCallback onSuccess, ErrorCallback onError) {
    engine::WebRequest web = engine::WebRequest::Get(request.Url(placementId));
    const ParsedRotation parsed = ParseOffFrame(web);
    // The response itself is not needed: an unanswered request leaves the holder empty, just as an
    // unreadable reply does.
    co_await web;
    // The callback gets a reference that is valid only during the call, so it must copy what it
    // wants to keep. Unlike the list fetch, this one logs nothing and sends no event; onError is
    // the only sign of failure.
    if (parsed->has_value()) {
        if (onSuccess)
            onSuccess(**parsed);
    } else if (onError) {
        onError();
    }
}

}  // namespace AdsModule
