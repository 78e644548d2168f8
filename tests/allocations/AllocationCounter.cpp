/*
 * Replaces the global operator new and delete and, in builds without the address sanitizer,
 * glibc's malloc family, so that allocations raise a per-thread count on their way to the real
 * allocator. The replacements meet in Counted(), which adds one and then lets Trace() walk the
 * stack while tracing is on. StartTracing first records where the wanted libraries' code lies, and
 * the walk compares each frame with those ranges. Counts, ranges and flags are all thread-local,
 * so tracing has to be started, stopped and read on the thread being measured.
 */
#include "allocations/AllocationCounter.h"

#include <link.h>
#include <unwind.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define PANCAKE_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PANCAKE_SANITIZED 1
#endif
#endif

namespace {
// Plain thread-local storage: no constructor runs, so reading it inside an allocation is safe.
thread_local uint64_t allocations = 0;

constexpr size_t kMostLibraries = 8;
// Where each traced library's code lies, found when tracing starts.
struct CodeRange {
    uintptr_t begin = 0, end = 0;
    // Index into the list given to StartTracing, and so into tracedIn.
    size_t library = 0;
};
// One table shared by the libraries: a library may fill more than four entries, and segments met
// once it is full are not recorded.
constexpr size_t kMostRanges = 4 * kMostLibraries;
thread_local bool tracing = false;
// Set while a stack is walked, whose own allocations (the unwinder's) are not traced.
thread_local bool walking = false;
thread_local CodeRange ranges[kMostRanges];
thread_local size_t rangeCount = 0;
thread_local uint64_t tracedIn[kMostLibraries];
thread_local uint64_t tracedOwn = 0;

// The unwinder stops at the first frame in a traced library, innermost first.
_Unwind_Reason_Code VisitFrame(_Unwind_Context* context, void* charged) {
    const uintptr_t at = _Unwind_GetIP(context);
    for (size_t i = 0; i < rangeCount; ++i)
        if (at >= ranges[i].begin && at < ranges[i].end) {
            *static_cast<size_t*>(charged) = ranges[i].library;
            // Any code but _URC_NO_REASON ends the walk, so outer frames cannot overwrite the
            // charge.
            return _URC_END_OF_STACK;
        }
    return _URC_NO_REASON;
}

void Trace() {
    // An allocation made by the unwinder comes back here through Counted; without the `walking`
    // test it would start another walk, and so on without end. It still raises `allocations`,
    // which is added to before this call.
    if (!tracing || walking)
        return;
    walking = true;
    // kMostLibraries stands for "no library matched", as real indices are always below it.
    size_t charged = kMostLibraries;
    _Unwind_Backtrace(VisitFrame, &charged);
    if (charged < kMostLibraries)
        ++tracedIn[charged];
    else
        ++tracedOwn;
    walking = false;
}

void Counted() {
    ++allocations;
    Trace();
}
}  // namespace

namespace testing_support {

uint64_t AllocationCounter::Count() {
    return allocations;
}

bool AllocationCounter::CountsMalloc() {
#ifdef PANCAKE_SANITIZED
    return false;
#else
    return true;
#endif
}

void AllocationCounter::StartTracing(std::span<const char* const> libraries) {
    // Entries past the eighth are dropped, which keeps every recorded index inside tracedIn.
    libraries = libraries.first(std::min(libraries.size(), kMostLibraries));
    rangeCount = 0;
    // The callback is a plain function pointer and cannot capture, so the names travel through the
    // void pointer, while the ranges are reached as thread-locals. Returning 0 goes on to the next
    // loaded object.
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* names) -> int {
            const auto& wanted = *static_cast<std::span<const char* const>*>(names);
            // A file matching two entries is recorded under both, the lower index first, and
            // VisitFrame charges the first range that fits.
            for (size_t k = 0; k < wanted.size(); ++k) {
                if (!info->dlpi_name || !std::strstr(info->dlpi_name, wanted[k]))
                    continue;
                for (int h = 0; h < info->dlpi_phnum && rangeCount < kMostRanges; ++h) {
                    const ElfW(Phdr)& header = info->dlpi_phdr[h];
                    // Return addresses lie in executable segments only, so the others would just
                    // use up the table.
                    if (header.p_type != PT_LOAD || !(header.p_flags & PF_X))
                        continue;
                    // Segment addresses are relative to where the object was loaded: loaded at
                    // 0x70000000 with p_vaddr 0x1000 and p_memsz 0x500, the range is 0x70001000 up
                    // to but not including 0x70001500.
                    const uintptr_t begin = info->dlpi_addr + header.p_vaddr;
                    ranges[rangeCount++] = {begin, begin + header.p_memsz, k};
                }
            }
            return 0;
        },
        &libraries);
    // The first walk loads the unwinder's tables, which allocates: done here, not in a count.
    walking = true;
    size_t ignored = kMostLibraries;
    _Unwind_Backtrace(VisitFrame, &ignored);
    walking = false;
    // Cleared after the warming walk and before `tracing` is set, so the totals start from zero
    // even when an earlier trace left some.
    std::fill(std::begin(tracedIn), std::end(tracedIn), 0);
    tracedOwn = 0;
    tracing = true;
}

void AllocationCounter::StopTracing() {
    // Ranges and totals stay, so the results can be read until the next StartTracing.
    tracing = false;
}

uint64_t AllocationCounter::TracedIn(size_t library) {
    return library < kMostLibraries ? tracedIn[library] : 0;
}

uint64_t AllocationCounter::TracedOwn() {
    return tracedOwn;
}

}  // namespace testing_support

#ifndef PANCAKE_SANITIZED
// glibc's own entry points, which the replacements below forward to.
extern "C" {
// Called by these names because plain malloc now means the function below, which would call
// itself.
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* pointer, size_t size);
void* __libc_memalign(size_t alignment, size_t size);

void* malloc(size_t size) {
    Counted();
    return __libc_malloc(size);
}

void* calloc(size_t count, size_t size) {
    Counted();
    return __libc_calloc(count, size);
}

void* realloc(void* pointer, size_t size) {
    // Each call counts once, whether the block grows, shrinks, moves or is new.
    Counted();
    return __libc_realloc(pointer, size);
}

void* memalign(size_t alignment, size_t size) {
    Counted();
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(size_t alignment, size_t size) {
    Counted();
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** out, size_t alignment, size_t size) {
    Counted();
    void* p = __libc_memalign(alignment, size);
    // Failure is told by the return value, and `out` is written only on success.
    if (!p)
        return ENOMEM;
    *out = p;
    return 0;
}
}

namespace {
// Zero bytes become one, because malloc(0) may return null, which would be mistaken here for
// running out of memory.
void* Take(size_t size) {
    // malloc above counts it.
    if (void* p = malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void* TakeAligned(size_t size, std::align_val_t alignment) {
    if (void* p = aligned_alloc(static_cast<size_t>(alignment), size ? size : 1))
        return p;
    throw std::bad_alloc();
}
}  // namespace
#else
namespace {
// malloc is not replaced in this build, so the count is taken here, once for each operator new.
void* Take(size_t size) {
    Counted();
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void* TakeAligned(size_t size, std::align_val_t alignment) {
    Counted();
    // For 20 bytes aligned to 16, (20 + 15) / 16 * 16 gives 32; a size of 0 is taken as 1 and
    // gives 16.
    const auto align = static_cast<size_t>(alignment);
    // aligned_alloc wants a multiple of the alignment.
    const size_t rounded = (std::max<size_t>(size, 1) + align - 1) / align * align;
    if (void* p = std::aligned_alloc(align, rounded))
        return p;
    throw std::bad_alloc();
}
}  // namespace
#endif

void* operator new(size_t size) {
    return Take(size);
}
void* operator new[](size_t size) {
    return Take(size);
}
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    // Take reports failure by throwing, and an exception leaving a noexcept function would end the
    // program.
    try {
        return Take(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    try {
        return Take(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new(size_t size, std::align_val_t alignment) {
    return TakeAligned(size, alignment);
}
void* operator new[](size_t size, std::align_val_t alignment) {
    return TakeAligned(size, alignment);
}
// Blocks from malloc and from aligned_alloc are both released by free, so every form of delete
// ends there and needs neither size nor alignment.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, size_t, std::align_val_t) noexcept {
    std::free(p);
}
