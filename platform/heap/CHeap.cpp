#include "plat/CHeap.hpp"

#include <malloc.h>

#include <cstring>
#include <new>

#include "heap/Counted.hpp"

namespace plat::heap {

// A C library's blocks are malloc's, whatever operator new's come from in this build.
void* cMalloc(std::size_t size) noexcept {
    return detail::allocate(size, alignof(std::max_align_t), true, detail::kMalloc);
}

void* cCalloc(std::size_t count, std::size_t size) noexcept {
    if (size && count > static_cast<std::size_t>(-1) / size) return nullptr;
    void* p = cMalloc(count * size);
    if (p) std::memset(p, 0, count * size);
    return p;
}

void* cRealloc(void* block, std::size_t size) noexcept {
    if (!block) return cMalloc(size);
    const std::size_t had = malloc_usable_size(block);
    if (size <= had) return block;  // it fits as it is, as realloc may keep it
    // A new block beside the old, both counted while both are held: what the limit allows is what is taken.
    void* grown = cMalloc(size);
    if (!grown) return nullptr;  // the old block stays, as realloc leaves it
    std::memcpy(grown, block, had);
    cFree(block);
    return grown;
}

void cFree(void* block) noexcept {
    if (!block) return;
    detail::uncount(block);
    std::free(block);
}

}  // namespace plat::heap
