#include "plat/CHeap.hpp"

#include <malloc.h>

#include <cstdlib>
#include <cstring>
#include <new>

#include "plat/Heap.hpp"

namespace plat::heap {

namespace {

void* take(std::size_t size, std::size_t) noexcept { return std::malloc(size ? size : 1); }
void give(void* p, std::size_t) noexcept { std::free(p); }
// A C library's blocks are malloc's, whatever operator new's come from in this build.
constexpr detail::Blocks kMalloc{take, give};

}  // namespace

void* cMalloc(std::size_t size) noexcept { return detail::allocate(size, alignof(std::max_align_t), true, kMalloc); }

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
    const bool giveBack = detail::uncount(block);
    std::free(block);
    if (giveBack) detail::giveBack();
}

}  // namespace plat::heap
