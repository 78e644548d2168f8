#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace BaseModule::Pool {

// The mark the pool puts on every copy it makes: which pool it belongs to and whether it is
// sitting in that pool right now.
class PoolObject : public engine::Component {
public:
    PoolObject() = default;
    PoolObject(const PoolObject&) = default;

    int32_t poolId = 0;
    bool inPool = false;
};

}  // namespace BaseModule::Pool
