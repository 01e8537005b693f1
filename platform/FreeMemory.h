#pragma once

namespace tarvelin {

// Gives the memory the heap holds free back to the system: after start-up's
// load and first render, the transient buffers they freed would otherwise
// stay with the process (each thread's heap keeps its own).
void ReturnFreeMemory();

// Fixes the heap's thresholds for the rest of the process, before anything
// large is taken: blocks of 256 KiB and more (label sprites, pictures) come
// from the system and go straight back to it when freed, and a heap's free
// top beyond 1 MiB goes back at once. Left to itself, glibc raises both
// thresholds after the first large block freed (to 32 and 64 MB), and every
// drawing thread's heap then keeps megabytes that a long session never uses
// again. Does nothing where the C library is not glibc.
void UseSteadyHeapThresholds();

}  // namespace tarvelin
