#pragma once
// Sizes reckoned from counts in a file: a sum or product that would pass 64 bits gives the largest
// value instead, which every limit then refuses, where a wrapped one would pass them.
#include <cstdint>
#include <limits>

namespace vek::tools {

inline std::uint64_t saturatingAdd(std::uint64_t a, std::uint64_t b) {
    std::uint64_t r = 0;
    return __builtin_add_overflow(a, b, &r) ? std::numeric_limits<std::uint64_t>::max() : r;
}

inline std::uint64_t saturatingMul(std::uint64_t a, std::uint64_t b) {
    std::uint64_t r = 0;
    return __builtin_mul_overflow(a, b, &r) ? std::numeric_limits<std::uint64_t>::max() : r;
}

}  // namespace vek::tools
