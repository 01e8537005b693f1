#pragma once

// Memory for the large stores of a loaded map (figure slots, points, names),
// taken from the system as it is written to. Where the system gives huge
// pages on request (Linux), stores that grow large ask for them: a map of
// hundreds of megabytes then comes in with hundreds of page faults, not tens
// of thousands. Elsewhere it is the ordinary aligned heap.

#include <cstddef>

namespace tarvelin::large_memory {

inline constexpr size_t kHugePage = size_t{2} << 20;

// `bytes` of untouched memory aligned to `alignment` (a power of two);
// with `hugePages`, backed by huge pages where the system allows. Throws
// std::bad_alloc.
void* Allocate(size_t bytes, size_t alignment, bool hugePages);
// Frees what Allocate gave, with the same size and alignment.
void Free(void* memory, size_t bytes, size_t alignment);
// Asks for huge pages under the whole huge pages of [memory, memory + bytes),
// memory not yet written to.
void AdviseHugePages(void* memory, size_t bytes);

// Gives back the memory of the whole pages of [memory, memory + bytes): an
// unused end that a huge page took along. It reads as zero if used again.
void GiveBack(void* memory, size_t bytes);

}  // namespace tarvelin::large_memory
