/*
 * Keeps the process's one SDK and its configuration in a single static record, which Use replaces
 * as a whole. While no SDK is installed, Current hands out one shared idle network instead, and
 * Scope remembers both parts of the record to put them back.
 */
#include "sdk/adnetwork/AdNetworkSdk.h"

#include <utility>

#include "sdk/adnetwork/SimulatedAdNetwork.h"

namespace sdk {

AdNetworkSdk::Installation& AdNetworkSdk::Installed() {
    static Installation installed;
    return installed;
}

std::shared_ptr<IAdNetworkSdk> AdNetworkSdk::Current() {
    if (auto& installed = Installed().sdk)
        return installed;
    static const std::shared_ptr<IAdNetworkSdk> idle = std::make_shared<SimulatedAdNetwork>();
    return idle;
}

const AdNetworkConfiguration& AdNetworkSdk::Configuration() {
    return Installed().configuration;
}

void AdNetworkSdk::Use(std::shared_ptr<IAdNetworkSdk> sdk, AdNetworkConfiguration configuration) {
    Installed() = Installation{std::move(sdk), std::move(configuration)};
}

AdNetworkSdk::Scope::Scope(std::shared_ptr<IAdNetworkSdk> sdk, AdNetworkConfiguration configuration)
    : previous_(Installed().sdk), previousConfiguration_(Installed().configuration) {
    Use(std::move(sdk), std::move(configuration));
}

// Nested scopes must end in reverse order, since each restores what it found.
AdNetworkSdk::Scope::~Scope() {
    Use(std::move(previous_), std::move(previousConfiguration_));
}

}  // namespace sdk
