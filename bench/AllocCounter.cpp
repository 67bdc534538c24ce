/*
 * Replaces the global operator new and delete family for the whole executable, so every heap
 * request goes through one atomic counter that bench::allocations reads. The throwing forms count
 * the request, call malloc or aligned_alloc, and throw bad_alloc when that returns null. The
 * nothrow forms count and return malloc's result, which can be null. Every delete form hands its
 * pointer to free, which takes blocks from both allocators. Frees are not counted, so the total
 * only grows.
 */
#include "AllocCounter.hpp"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Relaxed order is enough because only the running total is read, never used to order other
// memory.
std::atomic<std::uint64_t> count{0};

void* allocate(std::size_t size) {
    count.fetch_add(1, std::memory_order_relaxed);
    // A zero-byte request becomes one byte, so that new(0) that succeeds still gets a non-null
    // pointer of its own.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t align) {
    count.fetch_add(1, std::memory_order_relaxed);
    // For example, 100 bytes at alignment 64 is rounded up to 128 below.
    const std::size_t a = static_cast<std::size_t>(align);
    // aligned_alloc wants a size that is a multiple of the alignment.
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}

}  // namespace

namespace bench {

std::uint64_t allocations() { return count.load(std::memory_order_relaxed); }

}  // namespace bench

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    count.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
// Forwards to the scalar nothrow form, so the request is counted only once.
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void* operator new(std::size_t size, std::align_val_t align) { return allocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return allocateAligned(size, align); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
