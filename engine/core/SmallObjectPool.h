#pragma once

#include <cstddef>

namespace engine {

// Size-class pools for components. Components of one size sit side by side in memory, so the
// frame loops walk them in order instead of jumping across the heap. Main thread only, like
// everything that touches the scene. Sanitizer builds use the ordinary heap instead, so that
// use-after-free stays detectable.
class SmallObjectPool {
public:
    static void* Allocate(std::size_t size);
    static void Free(void* pointer, std::size_t size) noexcept;
};

}  // namespace engine
