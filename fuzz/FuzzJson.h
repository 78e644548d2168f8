#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include <nlohmann/json.hpp>

// The fuzz input as JSON, read the plain way, for oracles to compare a loader with: discarded
// when it is not JSON (a raw NUL never is, nor a number too large to hold).
inline nlohmann::json FuzzJson(const uint8_t* data, size_t size) {
    if (std::memchr(data, 0, size))
        return nlohmann::json(nlohmann::json::value_t::discarded);
    return nlohmann::json::parse(data, data + size, nullptr, false);
}

// A whole number from least to most. Compared in 128 bits: the JSON library's own comparison
// of an unsigned number with a signed one wraps the unsigned one.
inline bool FuzzWholeIn(const nlohmann::json& value, int64_t least, int64_t most) {
    if (!value.is_number_integer())
        return false;
    const __int128 wide = value.is_number_unsigned() ? static_cast<__int128>(value.get<uint64_t>())
                                                     : static_cast<__int128>(value.get<int64_t>());
    return wide >= least && wide <= most;
}
