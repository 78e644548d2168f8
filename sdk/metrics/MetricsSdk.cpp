/*
 * Holds the process-wide metrics SDK behind one shared pointer: Instance reads it, Use replaces it
 * and a Scope swaps it temporarily.
 */
#include "sdk/metrics/MetricsSdk.h"

#include "sdk/metrics/SimulatedMetricsSdk.h"

namespace sdk {

std::shared_ptr<IMetricsSdk>& MetricsSdk::Installed() {
    static std::shared_ptr<IMetricsSdk> installed;
    return installed;
}

// The returned reference does not keep the SDK alive; a later Use may destroy it.
IMetricsSdk& MetricsSdk::Instance() {
    if (auto& installed = Installed())
        return *installed;
    static SimulatedMetricsSdk silent{std::string()};
    return silent;
}

void MetricsSdk::Use(std::shared_ptr<IMetricsSdk> sdk) {
    Installed() = std::move(sdk);
}

MetricsSdk::Scope::Scope(std::shared_ptr<IMetricsSdk> sdk) : previous_(Installed()) {
    Use(std::move(sdk));
}

MetricsSdk::Scope::~Scope() {
    Use(std::move(previous_));
}

}  // namespace sdk
