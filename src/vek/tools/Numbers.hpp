#pragma once
// Float to int without undefined behaviour: NaN gives 0, out-of-range values saturate.
#include <cmath>
#include <cstdint>
#include <limits>

namespace vek::tools {

inline int truncToInt(double v) {
    if (std::isnan(v)) return 0;
    if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

inline int floorToInt(double v) { return truncToInt(std::floor(v)); }
inline int ceilToInt(double v) { return truncToInt(std::ceil(v)); }
inline int roundToInt(double v) { return truncToInt(std::floor(v + 0.5)); }

}  // namespace vek::tools
