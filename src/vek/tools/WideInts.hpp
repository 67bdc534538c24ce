#pragma once
// Integers wide enough for positions reckoned from int coordinates: sums and products of them never
// overflow here, and isInt tells whether a result lands back in an int.
#include <cstdint>
#include <limits>

namespace vek::tools {

using i64 = std::int64_t;
using i128 = __int128;

inline constexpr i64 kIntMin = std::numeric_limits<int>::min();
inline constexpr i64 kIntMax = std::numeric_limits<int>::max();

constexpr bool isInt(i128 v) { return v >= kIntMin && v <= kIntMax; }

}  // namespace vek::tools
