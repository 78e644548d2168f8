#pragma once

#include <cstdint>

#include "engine/math/Color.h"

namespace content {

// A colour written as in the art guide: 0xRRGGBB, with an optional alpha.
constexpr engine::Color Hex(uint32_t rgb, float alpha = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
            static_cast<float>((rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(rgb & 0xFF) / 255.0f,
            alpha};
}

}  // namespace content
