#include "heap_counter.h"

#include <cstdlib>
#include <new>

namespace {
std::size_t heap_in_use = 0;
std::size_t heap_peak = 0;
// A size prefix lets operator delete subtract what was added; 16 bytes keep the block aligned.
constexpr std::size_t kPrefix = 16;
}  // namespace

namespace pelmora::bench {
std::size_t HeapInUse() { return heap_in_use; }
std::size_t HeapPeak() { return heap_peak; }
void ResetHeapPeak() { heap_peak = heap_in_use; }
}  // namespace pelmora::bench

// GCC cannot see that operator delete frees the block operator new took from malloc (it steps back over the size
// prefix first), and warns of a mismatch that is not there.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    auto* block = static_cast<unsigned char*>(std::malloc(size + kPrefix));
    if (block == nullptr) throw std::bad_alloc();
    *reinterpret_cast<std::size_t*>(block) = size;
    heap_in_use += size;
    if (heap_in_use > heap_peak) heap_peak = heap_in_use;
    return block + kPrefix;
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* pointer) noexcept {
    if (pointer == nullptr) return;
    auto* block = static_cast<unsigned char*>(pointer) - kPrefix;
    heap_in_use -= *reinterpret_cast<std::size_t*>(block);
    std::free(block);
}
void operator delete[](void* pointer) noexcept { operator delete(pointer); }
void operator delete(void* pointer, std::size_t) noexcept { operator delete(pointer); }
void operator delete[](void* pointer, std::size_t) noexcept { operator delete(pointer); }
#pragma GCC diagnostic pop
