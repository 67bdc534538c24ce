#include "plat/CHeap.hpp"

#include <cstring>
#include <new>

#include "plat/Heap.hpp"

namespace plat::heap {

void* cMalloc(std::size_t size) noexcept { return detail::allocate(size, alignof(std::max_align_t), true); }

void* cCalloc(std::size_t count, std::size_t size) noexcept {
    if (size && count > static_cast<std::size_t>(-1) / size) return nullptr;
    void* p = cMalloc(count * size);
    if (p) std::memset(p, 0, count * size);
    return p;
}

void* cRealloc(void* block, std::size_t size) noexcept {
    try {
        resizeBlock(block, size);
        return block;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void cFree(void* block) noexcept { freeBlock(block); }

}  // namespace plat::heap
