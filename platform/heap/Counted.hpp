#pragma once
// What the counted heap's operator new and delete and its functions for C code share: where blocks come
// from, and the count they go through.
#include <cstddef>
#include <cstdlib>

namespace plat::heap::detail {

// Where blocks come from, one for each form of operator new: malloc and free, or in a sanitizer build the
// sanitizer's own operator new and delete of that form, so that it still reports a block released by a
// form other than its own.
struct Blocks {
    void* (*take)(std::size_t size, std::size_t align) noexcept;  // null when it cannot serve
    void (*give)(void* p, std::size_t align) noexcept;            // takes back what take served
};

// malloc's blocks, at any alignment.
inline void* mallocBlock(std::size_t size, std::size_t align) noexcept {
    if (align <= alignof(std::max_align_t)) return std::malloc(size ? size : 1);
    // aligned_alloc wants a size that is a multiple of the alignment.
    const std::size_t rounded = size / align * align + (size % align ? align : 0);
    return rounded >= size ? std::aligned_alloc(align, rounded ? rounded : align) : nullptr;
}
inline void mallocFree(void* p, std::size_t) noexcept { std::free(p); }
inline constexpr Blocks kMalloc{mallocBlock, mallocFree};

// A counted block from `from`, past the new handler's tries; null only for a nothrow request refused.
void* allocate(std::size_t size, std::size_t align, bool nothrow, const Blocks& from);
// Takes a block (not null) out of the count, before it is given back.
void uncount(void* p) noexcept;

}  // namespace plat::heap::detail
