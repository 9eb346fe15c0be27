#pragma once
// The search under the table text codec: every position of a text holding one of two bytes, in order, 32 bytes at a
// time with SSE2 compares where the compiler offers them (every x86-64 processor), a byte at a time elsewhere.
//
// The caller's handler sees each such position and says where the search goes on, so a separator of several bytes
// is checked at its first byte and skipped whole, and the search stops as soon as the handler has what it needs.

#include <bit>
#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pelmora::separator_scan {

inline constexpr std::size_t kStop = static_cast<std::size_t>(-1);

// Calls `on_candidate(at)` for each `at` in [from, end) where data[at] is `a` or `b`, in increasing order.
// on_candidate returns the position to go on from, greater than `at` (the positions before it are not offered), or
// kStop to end the search. Nothing is called for an empty range.
template <typename OnCandidate>
void ForEachOfTwoBytes(const char* data, std::size_t from, std::size_t end, char a, char b,
                       OnCandidate&& on_candidate) {
    std::size_t base = from;
#if defined(__SSE2__)
    const __m128i want_a = _mm_set1_epi8(a);
    const __m128i want_b = _mm_set1_epi8(b);
    const auto matches = [&](std::size_t at) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
        const __m128i hit = _mm_or_si128(_mm_cmpeq_epi8(bytes, want_a), _mm_cmpeq_epi8(bytes, want_b));
        return static_cast<std::uint32_t>(_mm_movemask_epi8(hit));
    };
    while (base < end && end - base >= 32) {
        std::uint32_t mask = matches(base) | matches(base + 16) << 16;
        std::size_t resume = base + 32;
        while (mask != 0) {
            const std::size_t next = on_candidate(base + static_cast<std::size_t>(std::countr_zero(mask)));
            if (next == kStop) return;
            if (next >= base + 32) {
                resume = next;
                break;
            }
            mask &= ~std::uint32_t{0} << (next - base);
        }
        base = resume;
    }
#endif
    while (base < end) {
        if (data[base] != a && data[base] != b) {
            ++base;
            continue;
        }
        base = on_candidate(base);
        if (base == kStop) return;
    }
}

}  // namespace pelmora::separator_scan
