/*
 * Serves small allocations from per-size free lists backed by large chunks. A request is rounded
 * up to a multiple of 16 bytes; it takes the most recently freed block of that class, or else
 * carves the next one from the class's current chunk. Sizes of zero or above 512 go to the
 * ordinary heap, and Free repeats that test, so it must be given the size that was allocated.
 */
#include "engine/core/SmallObjectPool.h"

#include <array>
#include <memory>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define PANCAKE_PLAIN_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PANCAKE_PLAIN_HEAP 1
#endif
#endif

namespace engine {

#ifndef PANCAKE_PLAIN_HEAP
namespace {

constexpr std::size_t kGranule = 16;
constexpr std::size_t kLargest = 512;
constexpr std::size_t kChunkBytes = 64 * 1024;

// Overlays the start of a freed block, so the list costs no extra memory; even the smallest block,
// 16 bytes, has room for the pointer.
struct FreeBlock {
    FreeBlock* next;
};

// Cursor and end both start null, which reads as a used-up chunk and makes the first allocation
// fetch one.
struct SizeClass {
    FreeBlock* free = nullptr;
    char* cursor = nullptr;
    char* end = nullptr;
};

struct Pools {
    std::array<SizeClass, kLargest / kGranule> classes;
    std::vector<std::unique_ptr<char[]>> chunks;  // kept for the life of the process
};

Pools& ThePools() {
    // Never destroyed: components of static lifetime may be freed during exit.
    static Pools* pools = new Pools();
    return *pools;
}

std::size_t ClassOf(std::size_t size) {
    // Sizes 1 to 16 give class 0, 17 gives 1 and 512 gives 31, the last. Zero would wrap around,
    // so callers must exclude it first.
    return (size + kGranule - 1) / kGranule - 1;
}

}  // namespace
#endif

void* SmallObjectPool::Allocate(std::size_t size) {
#ifdef PANCAKE_PLAIN_HEAP
    return ::operator new(size);
#else
    if (size == 0 || size > kLargest)
        return ::operator new(size);
    SizeClass& sizeClass = ThePools().classes[ClassOf(size)];
    if (FreeBlock* block = sizeClass.free) {
        sizeClass.free = block->next;
        return block;
    }
    const std::size_t blockBytes = (ClassOf(size) + 1) * kGranule;
    if (sizeClass.cursor == sizeClass.end) {
        auto chunk = std::make_unique<char[]>(kChunkBytes);
        sizeClass.cursor = chunk.get();
        // The end is cut to whole blocks so the cursor meets it exactly: 48-byte blocks fit 1365
        // times, ending at 65520 and leaving 16 bytes unused.
        sizeClass.end = chunk.get() + (kChunkBytes / blockBytes) * blockBytes;
        ThePools().chunks.push_back(std::move(chunk));
    }
    void* block = sizeClass.cursor;
    sizeClass.cursor += blockBytes;
    return block;
#endif
}

void SmallObjectPool::Free(void* pointer, std::size_t size) noexcept {
    if (!pointer)
        return;
#ifdef PANCAKE_PLAIN_HEAP
    // Unsized: clang 14 declares the sized form only with -fsized-deallocation.
    static_cast<void>(size);
    ::operator delete(pointer);
#else
    if (size == 0 || size > kLargest) {
        ::operator delete(pointer);
        return;
    }
    SizeClass& sizeClass = ThePools().classes[ClassOf(size)];
    auto* block = static_cast<FreeBlock*>(pointer);
    block->next = sizeClass.free;
    sizeClass.free = block;
#endif
}

}  // namespace engine
