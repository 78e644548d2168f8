#include "pancake/autoplay/HeapUse.h"

#if defined(__SANITIZE_ADDRESS__)
#define PANCAKE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PANCAKE_ASAN 1
#endif
#endif

#ifdef PANCAKE_ASAN
// The sanitizer runtime's own count; its header is not installed with every compiler.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

size_t HeapUse::LiveBytes() {
#ifdef PANCAKE_ASAN
    return __sanitizer_get_current_allocated_bytes();
#elif defined(__EMSCRIPTEN__)
    // Emscripten's allocator is dlmalloc, which has only the older call.
    return static_cast<size_t>(mallinfo().uordblks);
#else
    return mallinfo2().uordblks;
#endif
}
