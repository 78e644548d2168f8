/*
 * Keeps the process-wide attribution SDK in one shared pointer, which Instance reads, Use replaces
 * and Scope saves and restores.
 */
#include "sdk/attribution/AttributionSdk.h"

#include <string>

#include "sdk/attribution/SimulatedAttributionSdk.h"

namespace sdk {

std::shared_ptr<IAttributionSdk>& AttributionSdk::Installed() {
    static std::shared_ptr<IAttributionSdk> installed;
    return installed;
}

IAttributionSdk& AttributionSdk::Instance() {
    if (auto& installed = Installed())
        return *installed;
    static SimulatedAttributionSdk silent{std::string()};
    return silent;
}

void AttributionSdk::Use(std::shared_ptr<IAttributionSdk> sdk) {
    Installed() = std::move(sdk);
}

// previous_ is copied before Use replaces the pointer. Nested scopes must end in reverse order, or
// an outdated SDK is put back.
AttributionSdk::Scope::Scope(std::shared_ptr<IAttributionSdk> sdk) : previous_(Installed()) {
    Use(std::move(sdk));
}

AttributionSdk::Scope::~Scope() {
    Use(std::move(previous_));
}

}  // namespace sdk
