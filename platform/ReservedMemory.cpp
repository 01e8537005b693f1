/*
 * Takes zeroed memory from an anonymous mapping where one can be had, else from calloc; mapped_
 * records which, since the destructor must give it back the same way. Zero bytes reserve nothing
 * and leave data() null.
 */
#include "platform/ReservedMemory.h"

#include <cstdlib>
#include <cstring>
#include <new>

#if defined(__unix__) || defined(__APPLE__)
#include <sys/mman.h>
#define TARVELIN_HAVE_MMAP 1
#endif

namespace tarvelin {

ReservedMemory::ReservedMemory(size_t bytes, bool hugePages) : bytes_(bytes) {
    if (bytes == 0) return;
#ifdef TARVELIN_HAVE_MMAP
    int flags = MAP_PRIVATE | MAP_ANONYMOUS;
#ifdef MAP_NORESERVE
    // No swap is set aside for pages that may never be touched.
    flags |= MAP_NORESERVE;
#endif
    void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, flags, -1, 0);
    if (p != MAP_FAILED) {
        data_ = static_cast<unsigned char*>(p);
        mapped_ = true;
#ifdef MADV_HUGEPAGE
        // Only a hint: its result is ignored, as ordinary pages serve too.
        if (hugePages) madvise(p, bytes, MADV_HUGEPAGE);
#endif
        return;
    }
#endif
    (void)hugePages;
    data_ = static_cast<unsigned char*>(std::calloc(bytes, 1));
    if (!data_) throw std::bad_alloc();
}

ReservedMemory::~ReservedMemory() {
#ifdef TARVELIN_HAVE_MMAP
    if (mapped_) {
        munmap(data_, bytes_);
        return;
    }
#endif
    std::free(data_);
}

void ReservedMemory::Release() {
#ifdef TARVELIN_HAVE_MMAP
    if (mapped_) {
        // The mapping itself stays, so data() remains valid.
        madvise(data_, bytes_, MADV_DONTNEED);
        return;
    }
#endif
}

}  // namespace tarvelin
