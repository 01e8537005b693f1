#pragma once

// Gives the memory the heap holds free back to the system: after start-up's
// load and first render, the transient buffers they freed would otherwise
// stay with the process (each thread's heap keeps its own).
void ReturnFreeMemory();
