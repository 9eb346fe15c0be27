#include "steady_heap.h"

#include <cstdlib>  // defines __GLIBC__ under glibc
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace pelmora::bench {

void KeepFreedMemoryInTheProcess() {
#if defined(__GLIBC__)
    // Blocks up to the largest threshold glibc accepts (32 MiB) come from the heap; the heap is trimmed only past
    // 1 GiB free. Setting either also stops glibc from moving them.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
#endif
}

}  // namespace pelmora::bench
