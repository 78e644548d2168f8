#pragma once

#include <cstddef>

// The bytes the program holds on the heap right now: what a soak run watches for growth. Under
// AddressSanitizer its allocator's count, which leaves out freed memory held in quarantine.
class HeapUse {
public:
    HeapUse() = delete;
    static size_t LiveBytes();
};
