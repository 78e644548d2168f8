/*
 * Reads the system clock, so the result can step backwards when that clock is set back.
 */
#include "base/tools/Utils.h"

#include <chrono>

namespace BaseModule::Tools {

int32_t Utils::GetUnixSeconds() {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<int32_t>(std::chrono::duration_cast<std::chrono::seconds>(since).count());
}

}  // namespace BaseModule::Tools
