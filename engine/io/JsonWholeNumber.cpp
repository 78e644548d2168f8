/*
 * Checks a JSON integer against the range in the signedness it was stored with, and converts it
 * only once it fits.
 */
#include "engine/io/JsonWholeNumber.h"

#include <nlohmann/json.hpp>

namespace engine {

std::optional<int64_t> JsonWholeNumber(const nlohmann::json& value, int64_t least, int64_t most) {
    if (value.is_number_unsigned()) {
        const uint64_t wide = value.get<uint64_t>();
        // The signs are tested before the casts: a `most` of -1 cast to uint64_t would be the
        // largest value and let everything through.
        if (most < 0 || wide > static_cast<uint64_t>(most) ||
            (least > 0 && wide < static_cast<uint64_t>(least)))
            return std::nullopt;
        return static_cast<int64_t>(wide);
    }
    if (!value.is_number_integer())
        return std::nullopt;
    const int64_t wide = value.get<int64_t>();
    if (wide < least || wide > most)
        return std::nullopt;
    return wide;
}

}  // namespace engine
