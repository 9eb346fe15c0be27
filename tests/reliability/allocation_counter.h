#pragma once
// The bytes the test program has asked of the heap so far, counted by its replacement of operator new, so a test
// can tell that a call did not build a table without timing it.

#include <cstddef>

namespace pelmora::testing {

std::size_t AllocatedBytes();

}  // namespace pelmora::testing
