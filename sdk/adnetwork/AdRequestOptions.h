#pragma once

#include <string>

#include "engine/core/Variant.h"

namespace sdk {

// The targeting that may go with a load request. The game sends none of it; the fields exist so
// that "none" is stated, not assumed.
struct AdRequestOptions {
    // The network's value for "no location".
    static constexpr double kNoLocation = 99999;

    engine::VariantMap mediationSettings;
    std::string keywords;
    std::string userDataKeywords;
    double latitude = kNoLocation;
    double longitude = kNoLocation;
    std::string customerId;

    friend bool operator==(const AdRequestOptions&, const AdRequestOptions&) = default;
};

}  // namespace sdk
