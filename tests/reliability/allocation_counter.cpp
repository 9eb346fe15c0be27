#include "allocation_counter.h"

#include <cstdlib>
#include <limits>
#include <new>

namespace {
std::size_t g_allocated_bytes = 0;
std::size_t g_refused_from = std::numeric_limits<std::size_t>::max();
int g_refused = 0;
}  // namespace

namespace pelmora::testing {

std::size_t AllocatedBytes() { return g_allocated_bytes; }

ScopedLargeAllocationFailure::ScopedLargeAllocationFailure(std::size_t bytes) {
    g_refused_from = bytes;
    g_refused = 0;
}
ScopedLargeAllocationFailure::~ScopedLargeAllocationFailure() {
    g_refused_from = std::numeric_limits<std::size_t>::max();
}
int ScopedLargeAllocationFailure::refused() const { return g_refused; }

}  // namespace pelmora::testing

namespace {

void* Allocate(std::size_t size) {
    if (size >= g_refused_from) {
        ++g_refused;
        throw std::bad_alloc();
    }
    g_allocated_bytes += size;
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}

}  // namespace

// The standard library's sized and nothrow forms fall back on these. The array forms are replaced as well: a
// sanitizer's runtime provides its own, which would not reach the single ones.
void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
