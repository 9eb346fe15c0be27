#pragma once
// Heap use of the whole program, counted by replacing the global operator new and delete (heap_counter.cpp), so a
// benchmark can tell what a structure holds and the most a piece of work held at once.

#include <cstddef>

namespace pelmora::bench {

// Bytes handed out by operator new and not yet given back.
std::size_t HeapInUse();
// The most HeapInUse has been since the last ResetHeapPeak.
std::size_t HeapPeak();
void ResetHeapPeak();

}  // namespace pelmora::bench
