#pragma once

#include <cstdint>

namespace BaseModule::Pool {

// Reserved for naming pool ids; the game addresses its pools by plain numbers.
enum class PoolObjectType : int32_t {};

}  // namespace BaseModule::Pool
