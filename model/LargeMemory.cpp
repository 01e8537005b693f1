/*
 * Wraps aligned operator new and delete, and advises the kernel about page ranges on Linux. Both
 * advice calls shrink their range inwards to whole pages before madvise. Elsewhere they do
 * nothing, so callers need no platform checks of their own.
 */
#include "model/LargeMemory.h"

#include <cstdint>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#define TARVELIN_HAVE_MMAP 1
#endif

namespace tarvelin::large_memory {

namespace {

// `to` must be a power of two: with 4096, 5000 becomes 8192 and 4096 stays.
uintptr_t RoundUp(uintptr_t v, size_t to) { return (v + to - 1) & ~uintptr_t{to - 1}; }

}  // namespace

void* Allocate(size_t bytes, size_t alignment, bool hugePages) {
    // The heap's aligned blocks of this size are mapped for them alone, and
    // their pages are taken only as they are written to.
    void* memory = ::operator new(bytes, std::align_val_t(alignment));
    if (hugePages) AdviseHugePages(memory, bytes);
    return memory;
}

void Free(void* memory, size_t bytes, size_t alignment) {
    (void)bytes;
    if (memory) ::operator delete(memory, std::align_val_t(alignment));
}

void AdviseHugePages(void* memory, size_t bytes) {
#if defined(TARVELIN_HAVE_MMAP) && defined(MADV_HUGEPAGE)
    const auto start = reinterpret_cast<uintptr_t>(memory);
    const size_t lead = RoundUp(start, kHugePage) - start;
    if (bytes <= lead) return;
    const size_t whole = (bytes - lead) & ~size_t{kHugePage - 1};
    if (whole > 0) madvise(static_cast<char*>(memory) + lead, whole, MADV_HUGEPAGE);
#else
    (void)memory;
    (void)bytes;
#endif
}

void GiveBack(void* memory, size_t bytes) {
#if defined(TARVELIN_HAVE_MMAP)
    const auto start = reinterpret_cast<uintptr_t>(memory);
    const size_t lead = RoundUp(start, 4096) - start;
    if (bytes <= lead) return;
    // Rounded down because dropping a page loses all its bytes, including a neighbour's. From
    // address 4196 with 10000 bytes, lead is 3996 and one page of 4096 goes back.
    const size_t whole = (bytes - lead) & ~size_t{4095};
    if (whole > 0) madvise(static_cast<char*>(memory) + lead, whole, MADV_DONTNEED);
#else
    (void)memory;
    (void)bytes;
#endif
}

}  // namespace tarvelin::large_memory
