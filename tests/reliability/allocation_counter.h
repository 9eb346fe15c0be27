#pragma once
// The test program's replacement of operator new: it counts the bytes asked of the heap, so a test can tell that
// a call did not build a table without timing it, and can refuse large requests, so a test can see what the
// control does when memory runs out.

#include <cstddef>

namespace pelmora::testing {

std::size_t AllocatedBytes();

// While it lives, every request of at least `bytes` fails with std::bad_alloc; smaller ones still succeed, as
// they would for a program that has just failed to get one large block.
class ScopedLargeAllocationFailure {
public:
    explicit ScopedLargeAllocationFailure(std::size_t bytes);
    ~ScopedLargeAllocationFailure();
    ScopedLargeAllocationFailure(const ScopedLargeAllocationFailure&) = delete;
    ScopedLargeAllocationFailure& operator=(const ScopedLargeAllocationFailure&) = delete;

    // The requests refused so far.
    int refused() const;
};

}  // namespace pelmora::testing
