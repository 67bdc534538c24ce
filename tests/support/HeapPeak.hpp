#pragma once
// The live heap of the test program, as the accountant every program links counts it: a refusal that
// comes only after something large was built shows as a peak far above what its input needs.
#include <cstddef>

#include "plat/Heap.hpp"

namespace support {

std::size_t liveHeapBytes();
// The peak reached since the last reset, and a reset to what is live now.
std::size_t peakHeapBytes();
void resetHeapPeak();

// While one lives, an allocation that would take the live heap more than `bytes` above what was live
// when it was made throws std::bad_alloc, as a machine out of memory would.
class HeapCap {
public:
    explicit HeapCap(std::size_t bytes);

private:
    plat::heap::Limit limit_;
};

// Bytes allocated at most, above what was live, while f ran.
template <class F>
std::size_t peakAllocation(F&& f) {
    resetHeapPeak();
    const std::size_t before = liveHeapBytes();
    f();
    return peakHeapBytes() - before;
}

}  // namespace support
