#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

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

    // While on, each allocation counted on this thread is also told apart by the stack it was
    // made on: the first frame, innermost first, in a shared library loaded now whose file
    // name contains one of `libraries` charges it to that entry; an allocation with none is
    // the program's own. Costs a stack walk an allocation.
    static void StartTracing(std::span<const char* const> libraries);
    static void StopTracing();
    // Allocations charged to each of the libraries since StartTracing, in their order.
    static uint64_t TracedIn(size_t library);
    static uint64_t TracedOwn();
};

}  // namespace testing_support
