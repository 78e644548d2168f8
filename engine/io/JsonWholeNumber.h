#pragma once

#include <cstdint>
#include <optional>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// The value of a JSON whole number when it lies in least..most; nullopt for anything else. The
// range is checked before any conversion, so a number past it never wraps into it (4294967298
// read as a 32-bit int is 2, 18446744073709551615 read as a signed one is -1).
std::optional<int64_t> JsonWholeNumber(const nlohmann::json& value, int64_t least, int64_t most);

}  // namespace engine
