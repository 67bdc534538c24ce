#pragma once
// Every benchmark's time is printed as a ratio to this one (see BenchMain.cpp): copying one 32-bit
// frame of 256 x 240 pixels with memcpy, measured in the same run.
#include <cstddef>

namespace bench {

inline constexpr const char* kBaselineName = "BM_MemcpyBaseline";
inline constexpr int kFrameWidth = 256;
inline constexpr int kFrameHeight = 240;
inline constexpr std::size_t kFrameBytes = std::size_t{kFrameWidth} * kFrameHeight * 4;

}  // namespace bench
