#pragma once

#include <cstdint>

namespace testing_support {

// Counts the heap allocations made on the calling thread: every operator new, and where the
// program is not built with a sanitizer (which owns malloc itself) every malloc, calloc,
// realloc and aligned allocation as well, so that what C libraries and the GL driver take
// counts too.
class AllocationCounter {
public:
    AllocationCounter() = delete;

    static uint64_t Count();
    // Whether the C allocations are counted along with operator new.
    static bool CountsMalloc();
};

}  // namespace testing_support
