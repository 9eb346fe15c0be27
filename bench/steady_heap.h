#pragma once
// One setting of the C library's allocator for every benchmark program, so that a figure does not depend on which
// benchmark ran before it.
//
// By default glibc returns freed memory to the system once the free top of the heap passes a threshold, and moves
// that threshold (and the size from which a block gets a memory mapping of its own) up to the largest mapped block
// freed so far. Whether a benchmark then pays a page fault per 4 KiB it touches depended on the blocks an earlier
// benchmark happened to free: on a loaded virtual machine a fault costs some microseconds, and the same hand-written
// split measured 12 or 64 ms at 32,767 records by the order of the runs alone. Fixed thresholds keep freed memory
// in the process, so every benchmark measures its own work on memory already mapped, as a long-running host does.

namespace pelmora::bench {

// Call first in main. Does nothing outside glibc.
void KeepFreedMemoryInTheProcess();

}  // namespace pelmora::bench
