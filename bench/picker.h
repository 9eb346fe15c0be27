#pragma once
// A small deterministic generator (xorshift32 from a fixed seed), so every run of a benchmark generates the same
// text.

#include <cstddef>
#include <cstdint>
#include <string>

namespace pelmora::bench {

class Picker {
public:
    std::uint32_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    template <std::size_t N>
    const char* From(const char* const (&choices)[N]) {
        return choices[Next() % N];
    }
    std::string Digits(int count) {
        std::string digits;
        for (int i = 0; i < count; ++i) digits += static_cast<char>('0' + Next() % 10);
        return digits;
    }

private:
    std::uint32_t state_ = 2463534242u;
};

}  // namespace pelmora::bench
