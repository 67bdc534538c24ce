/*
 * Forwards to the counters of plat::heap; HeapCap holds a plat::heap::Limit for as long as it
 * lives.
 */
#include "support/HeapPeak.hpp"

#include "plat/Heap.hpp"

namespace support {

std::size_t liveHeapBytes() { return plat::heap::live(); }
std::size_t peakHeapBytes() { return plat::heap::peak(); }
void resetHeapPeak() { plat::heap::resetPeak(); }

HeapCap::HeapCap(std::size_t bytes) : limit_(bytes) {}

}  // namespace support
