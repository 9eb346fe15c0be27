#include "allocation_counter.h"

#include <cstdlib>
#include <new>

namespace {
std::size_t g_allocated_bytes = 0;
}  // namespace

namespace pelmora::testing {
std::size_t AllocatedBytes() { return g_allocated_bytes; }
}  // namespace pelmora::testing

// The replaceable forms the standard library falls back on: the array, sized and nothrow forms all reach these.
void* operator new(std::size_t size) {
    g_allocated_bytes += size;
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
