#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <type_traits>

#include "engine/core/Component.h"

namespace engine {

// A number for each concrete component class, drawn when the first one is attached.
class ComponentKinds {
public:
    static constexpr uint16_t kUnknown = 0;
    static constexpr size_t kCapacity = 1024;

    template <class T>
    static uint16_t Of() {
        static const uint16_t kind = Next();
        return kind;
    }

private:
    // kUnknown once every number is taken.
    static uint16_t Next();
};

// `c` as a T, or nullptr: dynamic_cast's answer. dynamic_cast walks the class chain comparing
// type names, and component lookups run for every node every frame; the answer is the same
// for every component of one concrete class, so each T keeps it by kind.
template <class T>
T* ComponentCast(Component& c) {
    if constexpr (!std::is_base_of_v<Component, T>) {
        return dynamic_cast<T*>(&c);
    } else {
        const uint16_t kind = c.kind_;
        if (kind == ComponentKinds::kUnknown)
            return dynamic_cast<T*>(&c);
        // 1: is a T, -1: is not, 0: not asked yet. Threads asking at once write the same answer.
        static std::array<std::atomic<int8_t>, ComponentKinds::kCapacity> known{};
        std::atomic<int8_t>& slot = known[kind];
        int8_t answer = slot.load(std::memory_order_relaxed);
        if (answer == 0) {
            answer = dynamic_cast<T*>(&c) ? 1 : -1;
            slot.store(answer, std::memory_order_relaxed);
        }
        return answer > 0 ? static_cast<T*>(&c) : nullptr;
    }
}

}  // namespace engine
