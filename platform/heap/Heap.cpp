#include "plat/Heap.hpp"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <utility>

#include "heap/Counted.hpp"

namespace plat::heap {

namespace {

std::atomic<std::size_t> liveBytes{0};
std::atomic<std::size_t> peakBytes{0};
// The most that was live since freed pages last went back to the system.
std::atomic<std::size_t> heightBytes{0};
std::atomic<std::size_t> givenBack{0};
std::atomic<std::size_t> blocks{0};
std::atomic<std::size_t> capBytes{SIZE_MAX};
thread_local bool exempt = false;
// The limits alive, newest first; a mutex takes no heap.
std::mutex limitsLock;
Limit* limits = nullptr;
thread_local const char* task = nullptr;

// What the cap leaves for this thread's next block: all there is on an exempt one.
std::size_t room() {
    if (exempt) return SIZE_MAX;
    const std::size_t c = capBytes.load(std::memory_order_relaxed), l = liveBytes.load(std::memory_order_relaxed);
    return c - std::min(c, l);
}

void raise(std::atomic<std::size_t>& most, std::size_t now) {
    for (std::size_t seen = most.load(std::memory_order_relaxed);
         now > seen && !most.compare_exchange_weak(seen, now, std::memory_order_relaxed);) {}
}

std::size_t plus(std::size_t a, std::size_t b) { return a > SIZE_MAX - b ? SIZE_MAX : a + b; }

// What a block of operator new's takes: what malloc_usable_size reports and the word before it, in which
// the allocator keeps its size. Many small blocks take that word each, resident as the rest.
std::size_t taken(void* p) { return malloc_usable_size(p) + sizeof(std::size_t); }

// Takes `bytes` (no more than the room) into the count unless that passes the cap. Counted before the
// check, so that no other thread's bytes and these pass the cap together.
bool admit(std::size_t bytes) {
    const std::size_t now = liveBytes.fetch_add(bytes, std::memory_order_relaxed) + bytes;
    if (!exempt && now > cap()) {
        liveBytes.fetch_sub(bytes, std::memory_order_relaxed);
        return false;
    }
    raise(peakBytes, now);
    raise(heightBytes, now);
    return true;
}

}  // namespace

// The list of limits alive, under its lock.
struct Limits {
    static void tighten() {
        std::size_t tightest = SIZE_MAX;
        for (const Limit* l = limits; l; l = l->after_) tightest = std::min(tightest, l->cap_);
        capBytes.store(tightest, std::memory_order_relaxed);
    }

    // A refusal that gives up: at the cap, each limit there gives its error room, once.
    static void refused() noexcept {
        if (room() >= kErrorRoom) return;
        const std::lock_guard<std::mutex> lock(limitsLock);
        const std::size_t at = cap();
        for (Limit* l = limits; l; l = l->after_) {
            if (l->spent_ || l->cap_ > at) continue;
            l->spent_ = true;
            l->cap_ = plus(l->cap_, kErrorRoom);
        }
        tighten();
    }
};

std::size_t live() { return liveBytes.load(std::memory_order_relaxed); }
std::size_t allocations() { return blocks.load(std::memory_order_relaxed); }
std::size_t peak() { return peakBytes.load(std::memory_order_relaxed); }
void resetPeak() { peakBytes.store(live(), std::memory_order_relaxed); }
std::size_t cap() { return capBytes.load(std::memory_order_relaxed); }

Limit::Limit(std::size_t bytes) : cap_(plus(live(), bytes)) {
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
    Limits::tighten();
}

Exempt::Exempt() : previous_(exempt) { exempt = true; }
Exempt::~Exempt() { exempt = previous_; }

Task::Task(const char* what) : previous_(task) { task = what; }
Task::~Task() { task = previous_; }
const char* Task::current() { return task; }

// Made where the program gives up on an allocation, which is where the error's room is given: a nothrow
// request refused, which C code reports in its own way, gives none.
OutOfHeap::OutOfHeap(const char* task) {
    Limits::refused();
    if (task)
        std::snprintf(text_, sizeof text_, "Out of memory while %s", task);
    else
        std::snprintf(text_, sizeof text_, "Out of memory");
}

OutOfHeap OutOfHeap::saying(std::string text) {
    OutOfHeap e(nullptr);
    e.said_ = std::make_shared<const std::string>(std::move(text));
    return e;
}

const char* describe(const std::bad_alloc& e) {
    return dynamic_cast<const OutOfHeap*>(&e) ? e.what() : "Out of memory";
}

namespace {

// A resized block's pages begin with their length; the bytes follow, aligned as malloc's are.
constexpr std::size_t kHeader = alignof(std::max_align_t);

std::size_t pagesFor(std::size_t size) {
    static const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    if (size > SIZE_MAX - kHeader - page) return SIZE_MAX;
    return (size + kHeader + page - 1) / page * page;
}

}  // namespace

void resizeBlock(void*& block, std::size_t size) {
    char* base = block ? static_cast<char*>(block) - kHeader : nullptr;
    const std::size_t had = base ? *reinterpret_cast<std::size_t*>(base) : 0;
    const std::size_t want = pagesFor(size);
    if (want == had) return;
    void* moved = MAP_FAILED;
    if (want > had) {
        // Counted before the pages are made, so that no other thread's block and these pass the cap.
        if (want == SIZE_MAX || want - had > room() || !admit(want - had)) throw OutOfHeap(task);
        moved = base ? ::mremap(base, had, want, MREMAP_MAYMOVE)
                     : ::mmap(nullptr, want, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (moved == MAP_FAILED) {
            liveBytes.fetch_sub(want - had, std::memory_order_relaxed);
            throw OutOfHeap(task);
        }
        // The new pages are made now, in one call, not a fault at a time as they are written.
        ::madvise(static_cast<char*>(moved) + had, want - had, MADV_POPULATE_WRITE);
        if (!base) blocks.fetch_add(1, std::memory_order_relaxed);
    } else {
        moved = ::mremap(base, had, want, 0);
        if (moved == MAP_FAILED) return;  // kept as it was, larger
        liveBytes.fetch_sub(had - want, std::memory_order_relaxed);
    }
    base = static_cast<char*>(moved);
    *reinterpret_cast<std::size_t*>(base) = want;
    block = base + kHeader;
}

void freeBlock(void* block) noexcept {
    if (!block) return;
    char* base = static_cast<char*>(block) - kHeader;
    const std::size_t had = *reinterpret_cast<std::size_t*>(base);
    liveBytes.fetch_sub(had, std::memory_order_relaxed);
    ::munmap(base, had);
}

namespace detail {

namespace {

// One try: a counted block, or null when the limit or the allocator refuses. A request past the cap is
// refused before the allocator is asked; a block that the allocator's rounding, or another thread, takes
// past it is given back before anyone sees it.
void* attempt(std::size_t size, std::size_t align, const Blocks& from) {
    if (size > room()) return nullptr;
    void* p = from.take(size, align);
    if (!p) return nullptr;
    if (!admit(taken(p))) {
        from.give(p, align);
        return nullptr;
    }
    blocks.fetch_add(1, std::memory_order_relaxed);
    return p;
}

}  // namespace

void* allocate(std::size_t size, std::size_t align, bool nothrow, const Blocks& from) {
    // As the standard asks: the new handler, while there is one, may make room for another try.
    for (;;) {
        if (void* p = attempt(size, align, from)) return p;
        const std::new_handler handler = std::get_new_handler();
        if (!handler) {
            if (nothrow) return nullptr;
            throw OutOfHeap(task);
        }
        if (!nothrow) {
            handler();
            continue;
        }
        try {
            handler();
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
    }
}

void uncount(void* p) noexcept { liveBytes.fetch_sub(taken(p), std::memory_order_relaxed); }

}  // namespace detail

void giveBack() noexcept {
    const std::size_t now = live();
    if (heightBytes.load(std::memory_order_relaxed) <= plus(now, kGiveBackStep)) return;
    heightBytes.store(now, std::memory_order_relaxed);
    ::malloc_trim(0);  // every whole page of the allocator's free blocks; none of a live block's
    givenBack.fetch_add(1, std::memory_order_relaxed);
}

std::size_t giveBacks() { return givenBack.load(std::memory_order_relaxed); }

}  // namespace plat::heap
