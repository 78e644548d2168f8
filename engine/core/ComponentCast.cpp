/*
 * Draws kind numbers from one shared counter by compare-and-swap, so threads asking at once get
 * different ones.
 */
#include "engine/core/ComponentCast.h"

namespace engine {

uint16_t ComponentKinds::Next() {
    static std::atomic<uint16_t> next{kUnknown};
    uint16_t kind = next.load(std::memory_order_relaxed);
    do {
        // The highest number given is 1023, so a kind always fits the table in ComponentCast.
        if (kind + 1u >= kCapacity)
            return kUnknown;
    } while (!next.compare_exchange_weak(kind, static_cast<uint16_t>(kind + 1),
                                         std::memory_order_relaxed));
    return static_cast<uint16_t>(kind + 1);
}

}  // namespace engine
