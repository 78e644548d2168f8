/*
 * Passes ad statistics on to a single handler shared by the whole process.
 */
#include "ads/AdStatisticService.h"

namespace AdsModule::Statistics {

void AdStatisticService::SendEvent(const std::string& eventName) {
    // The local shared_ptr keeps the handler alive until the call returns, even if the handler
    // replaces or unregisters itself through SetHandler while it deals with the event.
    if (auto handler = _adStatistic)
        handler->SendEvent(eventName);
}

void AdStatisticService::SendEvent(const std::string& eventGroup, const std::string& eventName) {
    if (auto handler = _adStatistic)
        handler->SendEvent(eventGroup, eventName);
}

void AdStatisticService::SendEvent(const std::string& eventGroup,
                                   const engine::VariantMap& eventDict,
                                   const std::vector<int32_t>& types) {
    if (auto handler = _adStatistic)
        handler->SendEvent(eventGroup, eventDict, types);
}

void AdStatisticService::SetHandler(std::shared_ptr<IAdStatistic> handler) {
    _adStatistic = std::move(handler);
}

}  // namespace AdsModule::Statistics
