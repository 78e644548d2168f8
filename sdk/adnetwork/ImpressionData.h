#pragma once

#include <optional>
#include <string>

namespace sdk {

// What the network reports about one impression.
struct ImpressionData {
    std::string adGroupId;
    std::string networkName;
    std::string networkPlacementId;
    // Absent when the network does not disclose it.
    std::optional<double> publisherRevenue;
    std::string precision;
};

}  // namespace sdk
