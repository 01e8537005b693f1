#include "platform/FreeMemory.h"

#include <cstdlib>  // defines __GLIBC__ where it is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tarvelin {

void ReturnFreeMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void UseSteadyHeapThresholds() {
#if defined(__GLIBC__)
    // Setting either turns glibc's raising of both off. Called first thing
    // in main, before any thread exists.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);   // NOLINT(concurrency-mt-unsafe)
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024);  // NOLINT(concurrency-mt-unsafe)
#endif
}

}  // namespace tarvelin
