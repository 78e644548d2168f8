#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace engine {

// A loosely typed value for event parameters and the like.
using Variant = std::variant<bool, int32_t, int64_t, double, std::string>;
using VariantMap = std::map<std::string, Variant>;

}  // namespace engine
