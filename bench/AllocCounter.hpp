#pragma once
// Heap allocations made in this program so far: the bench executable replaces operator new to count them.
#include <cstdint>

namespace bench {

std::uint64_t allocations();

}  // namespace bench
