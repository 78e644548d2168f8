#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace sdk {

// The development rotation service's answers: a JSON table of placements and their blocks,
//
//     { "74838": [ {"id": 1, "provider_id": 24,
//                   "attributes": {"type": "rewarded", "block_id": "dev-rewarded-74838"}} ] }
//
// each reply rendered once when the table loads.
class RotationTable {
public:
    // "/api/v1/sdk/rotation", under the service's base address.
    static constexpr const char* kPath = "/api/v1/sdk/rotation";

    // Nothing for a table that is missing or invalid, which is reported in the log.
    static std::optional<RotationTable> Load(const std::filesystem::path& path);

    // The reply to a request whose query parameter `key` is `parameter(key)`, or nothing when
    // the request has none. A placement missing from the table has no blocks ("ret" 1, empty
    // "data"); without a table every request is answered with "ret" 0.
    using Parameter = std::function<std::optional<std::string>(const char* key)>;
    static std::string Answer(const RotationTable* table, const Parameter& parameter);

private:
    static std::optional<RotationTable> Read(const std::filesystem::path& path, std::string& error);

    std::map<int32_t, std::string> replies_;
};

}  // namespace sdk
