#include "plat/Heap.hpp"

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace plat::heap {

// Referenced weakly: a program without platform/heap still links this file, and finds the marker absent.
extern const bool detail::countedHeapLinked [[gnu::weak]];

namespace {

std::atomic<std::size_t> liveBytes{0};
std::atomic<std::size_t> peakBytes{0};
std::atomic<std::size_t> blocks{0};
std::atomic<std::size_t> capBytes{SIZE_MAX};
thread_local bool exempt = false;
// The limits alive, newest first; a mutex takes no heap.
std::mutex limitsLock;
Limit* limits = nullptr;
thread_local const char* stage = nullptr;

// What the cap leaves for this thread's next block: all there is on an exempt one.
std::size_t room() {
    if (exempt) return SIZE_MAX;
    const std::size_t c = capBytes.load(std::memory_order_relaxed), l = liveBytes.load(std::memory_order_relaxed);
    return c - std::min(c, l);
}

void notePeak(std::size_t now) {
    for (std::size_t seen = peakBytes.load(std::memory_order_relaxed);
         now > seen && !peakBytes.compare_exchange_weak(seen, now, std::memory_order_relaxed);) {}
}

}  // namespace

std::size_t live() { return liveBytes.load(std::memory_order_relaxed); }
std::size_t allocations() { return blocks.load(std::memory_order_relaxed); }
std::size_t peak() { return peakBytes.load(std::memory_order_relaxed); }
void resetPeak() { peakBytes.store(live(), std::memory_order_relaxed); }
std::size_t cap() { return capBytes.load(std::memory_order_relaxed); }

Limit::Limit(std::size_t bytes) {
    // Running on with the standard operator new would hold no limit at all.
    if (!&detail::countedHeapLinked) {
        std::fputs(
            "plat::heap::Limit: this program does not link the counted heap (platform/heap), so no "
            "heap limit can hold in it\n",
            stderr);
        std::abort();
    }
    const std::size_t now = live();
    cap_ = bytes > SIZE_MAX - now ? SIZE_MAX : now + bytes;
    const std::lock_guard<std::mutex> lock(limitsLock);
    after_ = limits;
    if (limits) limits->before_ = this;
    limits = this;
    capBytes.store(std::min(cap(), cap_), std::memory_order_relaxed);
}

Limit::~Limit() {
    const std::lock_guard<std::mutex> lock(limitsLock);
    (before_ ? before_->after_ : limits) = after_;
    if (after_) after_->before_ = before_;
    std::size_t tightest = SIZE_MAX;
    for (const Limit* l = limits; l; l = l->after_) tightest = std::min(tightest, l->cap_);
    capBytes.store(tightest, std::memory_order_relaxed);
}

Exempt::Exempt() : previous_(exempt) { exempt = true; }
Exempt::~Exempt() { exempt = previous_; }

Stage::Stage(const char* what) : previous_(stage) { stage = what; }
Stage::~Stage() { stage = previous_; }
const char* Stage::current() { return stage; }

OutOfHeap::OutOfHeap(const char* stage) {
    if (stage)
        std::snprintf(text_, sizeof text_, "Out of memory while %s", stage);
    else
        std::snprintf(text_, sizeof text_, "Out of memory");
}

const char* describe(const std::bad_alloc& e) {
    return dynamic_cast<const OutOfHeap*>(&e) ? e.what() : "Out of memory";
}

void resizeBlock(void*& block, std::size_t size) {
    const bool limited = !exempt;
    const std::size_t old = block ? malloc_usable_size(block) : 0;
    if (size > old && size - old > room()) throw OutOfHeap(stage);
    void* grown = std::realloc(block, size ? size : 1);
    if (!grown) throw OutOfHeap(stage);
    const std::size_t now = malloc_usable_size(grown);
    if (now <= old) {
        liveBytes.fetch_sub(old - now, std::memory_order_relaxed);
        block = grown;
        return;
    }
    const std::size_t total = liveBytes.fetch_add(now - old, std::memory_order_relaxed) + (now - old);
    // As for operator new: the block's rounding, or another thread, may have taken it past the cap.
    if (limited && total > cap()) {
        liveBytes.fetch_sub(now, std::memory_order_relaxed);
        if (old == 0) {
            std::free(grown);
            block = nullptr;
        } else {
            // Shrunk back with its bytes; should even that fail, the grown block is kept and counted.
            void* back = std::realloc(grown, old);
            block = back ? back : grown;
            liveBytes.fetch_add(malloc_usable_size(block), std::memory_order_relaxed);
        }
        throw OutOfHeap(stage);
    }
    if (grown != block) blocks.fetch_add(1, std::memory_order_relaxed);
    block = grown;
    notePeak(total);
}

void freeBlock(void* block) noexcept { detail::release(block); }

namespace detail {

void* allocate(std::size_t size, std::size_t align, bool nothrow) {
    const bool limited = !exempt;
    // Refused before the allocator is asked: a request past the cap is never served, even for a moment.
    if (size > room()) {
        if (nothrow) return nullptr;
        throw OutOfHeap(stage);
    }
    void* p = nullptr;
    if (align <= alignof(std::max_align_t)) {
        p = std::malloc(size ? size : 1);
    } else {
        // aligned_alloc wants a size that is a multiple of the alignment.
        const std::size_t rounded = size / align * align + (size % align ? align : 0);
        p = rounded >= size ? std::aligned_alloc(align, rounded ? rounded : align) : nullptr;
    }
    if (!p) {
        if (nothrow) return nullptr;
        throw OutOfHeap(stage);
    }
    const std::size_t block = malloc_usable_size(p);
    const std::size_t now = liveBytes.fetch_add(block, std::memory_order_relaxed) + block;
    // The block's rounding, or another thread, may have taken it past the cap after all.
    if (limited && now > cap()) {
        liveBytes.fetch_sub(block, std::memory_order_relaxed);
        std::free(p);
        if (nothrow) return nullptr;
        throw OutOfHeap(stage);
    }
    blocks.fetch_add(1, std::memory_order_relaxed);
    notePeak(now);
    return p;
}

void release(void* p) noexcept {
    if (!p) return;
    liveBytes.fetch_sub(malloc_usable_size(p), std::memory_order_relaxed);
    std::free(p);
}

}  // namespace detail

}  // namespace plat::heap
