#include "support/HeapPeak.hpp"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {
std::atomic<std::size_t> liveBytes{0};
std::atomic<std::size_t> peakBytes{0};
std::atomic<std::size_t> capBytes{SIZE_MAX};  // no cap
constexpr std::size_t kHeader = alignof(std::max_align_t);
}  // namespace

void* operator new(std::size_t n) {
    if (n > capBytes || liveBytes > capBytes - n) throw std::bad_alloc();
    auto* block = static_cast<unsigned char*>(std::malloc(n + kHeader));
    if (!block) throw std::bad_alloc();
    std::memcpy(block, &n, sizeof n);
    const std::size_t live = liveBytes += n;
    for (std::size_t peak = peakBytes; live > peak && !peakBytes.compare_exchange_weak(peak, live);) {}
    return block + kHeader;
}
void operator delete(void* p) noexcept {
    if (!p) return;
    auto* block = static_cast<unsigned char*>(p) - kHeader;
    std::size_t n = 0;
    std::memcpy(&n, block, sizeof n);
    liveBytes -= n;
    std::free(block);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
// Every other form goes through the two above, so no block meets a delete of another allocator.
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return operator new(n);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { operator delete(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { operator delete(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { operator delete(p); }

namespace support {

std::size_t liveHeapBytes() { return liveBytes; }
std::size_t peakHeapBytes() { return peakBytes; }
void resetHeapPeak() { peakBytes = liveBytes.load(); }

HeapCap::HeapCap(std::size_t bytes) { capBytes = liveBytes + bytes; }
HeapCap::~HeapCap() { capBytes = SIZE_MAX; }

}  // namespace support
