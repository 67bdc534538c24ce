#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "plat/Heap.hpp"

namespace {

using plat::heap::Limit;

// 1,001 bytes: a size glibc rounds up, so the block it counts is not the size asked for. The word before
// the block, where the allocator keeps its size, is counted with it.
TEST(Heap, LiveCountsTheAllocatorsRealBlocksUntilTheyAreFreed) {
    const std::size_t before = plat::heap::live();
    auto* block = new char[1001];
    EXPECT_EQ(plat::heap::live() - before, malloc_usable_size(block) + sizeof(std::size_t));
    EXPECT_GE(malloc_usable_size(block), 1001u);
    delete[] block;
    EXPECT_EQ(plat::heap::live(), before);
}

// Each aligned form serves its alignment, counted and given back as the others are.
TEST(Heap, AnOverAlignedTypeIsServedAtItsAlignment) {
    struct alignas(1024) Wide {
        char bytes[1001];
    };
    const auto aligned = [](const void* p) { return reinterpret_cast<std::uintptr_t>(p) % alignof(Wide) == 0; };
    const std::size_t before = plat::heap::live();
    {
        std::vector<std::unique_ptr<Wide>> ones;
        std::vector<std::unique_ptr<Wide[]>> manies;
        for (int i = 0; i < 8; ++i) {
            ones.emplace_back(new Wide);
            manies.emplace_back(new Wide[3]);
            EXPECT_TRUE(aligned(ones.back().get())) << i;
            EXPECT_TRUE(aligned(manies.back().get())) << i;
            std::unique_ptr<Wide> nothrow(new (std::nothrow) Wide);
            EXPECT_TRUE(aligned(nothrow.get())) << i;
        }
        EXPECT_GE(plat::heap::live() - before, 8 * 4 * sizeof(Wide));
    }
    EXPECT_EQ(plat::heap::live(), before);
}

TEST(Heap, AnAllocationPastTheLimitThrowsAndTheHeapStaysWithinIt) {
    const std::size_t before = plat::heap::live();
    Limit limit(1 << 20);
    std::vector<std::unique_ptr<char[]>> held;
    EXPECT_THROW(for (;;) held.emplace_back(new char[4096]), std::bad_alloc);
    EXPECT_LE(plat::heap::live(), before + (1 << 20));
    EXPECT_GT(plat::heap::live(), before + (1 << 20) - 8192);
    EXPECT_THROW((void)std::make_unique<char[]>(1 << 21), std::bad_alloc);
    EXPECT_EQ(new (std::nothrow) char[1 << 21], nullptr);
}

// Threads that grow together near the cap never pass it together: each block is counted before it is
// checked, and the peak, noted only for what was admitted, stays within the limit.
TEST(Heap, ThreadsGrowingTogetherNeverPassTheCap) {
    constexpr int kThreads = 8;
    for (int round = 0; round < 100; ++round) {
        std::atomic<int> ready{0};
        std::atomic<bool> go{false};
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&] {
                std::vector<void*> held;
                held.reserve(256);
                ++ready;
                while (!go.load()) {}
                while (void* p = ::operator new(8 << 10, std::nothrow)) held.push_back(p);
                for (void* p : held) ::operator delete(p);
            });
        }
        while (ready.load() < kThreads) {}
        {
            Limit limit(1 << 20);
            plat::heap::resetPeak();
            go = true;
            for (std::thread& t : threads) t.join();
            ASSERT_LE(plat::heap::peak(), plat::heap::cap()) << "round " << round;
        }
    }
}

// The peak is the most that was live since it was reset, however little is live now.
TEST(Heap, ThePeakHoldsTheMostThatWasLive) {
    plat::heap::resetPeak();
    const std::size_t before = plat::heap::live();
    EXPECT_EQ(plat::heap::peak(), before);
    (void)std::make_unique<char[]>(1 << 20);
    EXPECT_EQ(plat::heap::live(), before);
    EXPECT_GE(plat::heap::peak(), before + (1 << 20));
    plat::heap::resetPeak();
    EXPECT_EQ(plat::heap::peak(), before);
}

// Pages go back once the live heap has fallen a step below its height since they last went back, and
// then not again until it falls a step more: a release costs one give-back, however many follow it.
TEST(Heap, AGiveBackIsDueOnceTheHeapFellAStepBelowItsHeight) {
    constexpr std::size_t kBlock = 4096;
    plat::heap::giveBack();  // whatever was due before
    const std::size_t before = plat::heap::giveBacks();
    std::vector<std::unique_ptr<char[]>> held(2 * plat::heap::kGiveBackStep / kBlock);
    for (auto& b : held) b = std::make_unique<char[]>(kBlock);
    held.resize(held.size() * 3 / 4);  // a quarter of the way down: half a step
    plat::heap::giveBack();
    EXPECT_EQ(plat::heap::giveBacks(), before);
    held.clear();
    plat::heap::giveBack();
    EXPECT_EQ(plat::heap::giveBacks(), before + 1);
    for (int i = 0; i < 100; ++i) plat::heap::giveBack();
    EXPECT_EQ(plat::heap::giveBacks(), before + 1) << "given back again with nothing more freed";
}

TEST(Heap, LimitsNestTighterAndPutBackTheOneBefore) {
    const std::size_t outerCap = [] {
        Limit outer(1 << 20);
        const std::size_t cap = plat::heap::cap();
        {
            Limit looser(1 << 30);
            EXPECT_EQ(plat::heap::cap(), cap);
            Limit tighter(1 << 10);
            EXPECT_LT(plat::heap::cap(), cap);
        }
        EXPECT_EQ(plat::heap::cap(), cap);
        return cap;
    }();
    EXPECT_NE(plat::heap::cap(), outerCap);
}

// A limit past all there is holds nothing back, rather than wrapping to below what is live.
TEST(Heap, ALimitOfAllThereIsRefusesNothing) {
    const std::size_t none = plat::heap::cap();
    auto held = std::make_unique<char[]>(1001);  // something live, so that the sum would wrap
    const Limit all(SIZE_MAX);
    EXPECT_EQ(plat::heap::cap(), none);
    EXPECT_NO_THROW((void)std::make_unique<char[]>(1001));
    const Limit nearly(SIZE_MAX - 1);
    EXPECT_NO_THROW((void)std::make_unique<char[]>(1001));
}

// The game's limit for the run lives with an object, so limits may go in another order than they came:
// the tightest of those alive holds, and none that is gone.
TEST(Heap, LimitsGoneOutOfOrderLeaveTheTightestAlive) {
    const std::size_t none = plat::heap::cap();
    std::optional<Limit> loose(std::in_place, std::size_t{1} << 30);
    const std::size_t looseCap = plat::heap::cap();
    std::optional<Limit> tight(std::in_place, std::size_t{1} << 20);
    const std::size_t tightCap = plat::heap::cap();
    ASSERT_LT(tightCap, looseCap);
    loose.reset();  // the first made goes first
    EXPECT_EQ(plat::heap::cap(), tightCap);
    tight.reset();
    EXPECT_EQ(plat::heap::cap(), none) << "a limit that is gone still holds";
}

TEST(Heap, TheRefusalNamesTheInnermostStage) {
    Limit limit(1 << 12);  // room for the texts, none for the block, nor the error's room
    const auto refusal = [] {
        try {
            (void)std::make_unique<char[]>(1 << 20);
        } catch (const std::bad_alloc& e) {
            return std::string(plat::heap::describe(e));
        }
        return std::string("no refusal");
    };
    EXPECT_EQ(refusal(), "Out of memory");
    plat::heap::Task boot("booting the kernel");
    {
        plat::heap::Task cache("building the audio cache");
        EXPECT_EQ(refusal(), "Out of memory while building the audio cache");
    }
    EXPECT_EQ(refusal(), "Out of memory while booting the kernel");
    EXPECT_STREQ(plat::heap::describe(std::bad_alloc()), "Out of memory");
}

// Small blocks held until the limit refuses one.
struct Filler {
    std::vector<std::unique_ptr<char[]>> held;
    Filler() { held.reserve(1 << 18); }
    void fill() {
        try {
            for (;;) held.emplace_back(new char[24]);
        } catch (const std::bad_alloc&) {}
    }
};

// The words of an error about some chunk, made once the refusal was caught.
std::string words() {
    return "Out of memory while building " + std::string(4000, 'x') + " from " + std::string(4000, 'y');
}

// Small blocks until the limit refuses one leave the heap within a few bytes of it: the words of the
// error are still served, in the room the refusal gives, and that room is given once and holds too.
TEST(Heap, TheErrorIsWordedAtTheLastBytesUnderTheLimit) {
    Filler blocks;
    const std::size_t before = plat::heap::live();
    Limit limit(1 << 20);
    blocks.fill();
    EXPECT_GT(plat::heap::live(), before + (1 << 20) - 64);
    std::string said;
    EXPECT_NO_THROW(said = words());
    EXPECT_EQ(said.size(), 8035u);
    EXPECT_THROW((void)std::make_unique<char[]>(plat::heap::kErrorRoom), std::bad_alloc);
    said.clear();
    said.shrink_to_fit();
    blocks.fill();  // the room, once given, is all there is
    EXPECT_LE(plat::heap::live(), before + (1 << 20) + plat::heap::kErrorRoom);
    EXPECT_GT(plat::heap::live(), before + (1 << 20) + plat::heap::kErrorRoom - 64);
    EXPECT_THROW((void)std::make_unique<char[]>(64), std::bad_alloc);
}

// A request larger than the room, refused far from the cap, leaves the error's room to the refusal at
// the cap that comes after it.
TEST(Heap, TheErrorRoomIsGivenOnlyAtTheCap) {
    Filler blocks;
    Limit limit(1 << 20);
    EXPECT_THROW((void)std::make_unique<char[]>(2 << 20), std::bad_alloc);
    blocks.fill();
    EXPECT_NO_THROW((void)words());
}

// Each limit gives its room at its own cap: an outer limit still has its room once an inner one, spent,
// is gone.
TEST(Heap, OnlyTheLimitsAtTheCapGiveTheirRoom) {
    Filler blocks;
    Limit outer(2 << 20);
    {
        Limit inner(1 << 20);
        blocks.fill();
        EXPECT_NO_THROW((void)words());
    }
    blocks.fill();
    EXPECT_NO_THROW((void)words());
}

// As the standard asks, a failing operator new calls the new handler and tries again while there is
// one; a nothrow one gives null when the handler gives up.
std::unique_ptr<char[]> spare;
int handled = 0;

TEST(Heap, ARefusalCallsTheNewHandlerAndTriesAgain) {
    Limit limit(1 << 20);
    spare = std::make_unique<char[]>(768 << 10);
    handled = 0;
    std::set_new_handler([] {
        ++handled;
        if (spare) {
            spare.reset();
        } else {
            std::set_new_handler(nullptr);
        }
    });
    auto served = std::make_unique<char[]>(512 << 10);  // room only once the spare is gone
    EXPECT_EQ(handled, 1);
    EXPECT_THROW((void)std::make_unique<char[]>(1 << 20), plat::heap::OutOfHeap);
    EXPECT_EQ(handled, 2);
    EXPECT_EQ(std::get_new_handler(), nullptr);
    std::set_new_handler([] {
        ++handled;
        throw std::bad_alloc();
    });
    EXPECT_EQ(new (std::nothrow) char[1 << 20], nullptr);
    EXPECT_EQ(handled, 3);
    std::set_new_handler(nullptr);
}

TEST(Heap, AnExemptThreadIsCountedButNeverRefused) {
    Limit limit(1 << 12);  // room for the thread's own state, none for the block
    const std::size_t before = plat::heap::live();
    bool served = false;
    std::thread audio([&] {
        plat::heap::Exempt exempt;
        auto block = std::make_unique<char[]>(1 << 16);
        served = plat::heap::live() >= before + (1 << 16);
    });
    audio.join();
    EXPECT_TRUE(served);
    EXPECT_THROW((void)std::make_unique<char[]>(1 << 16), std::bad_alloc);
}

// A block that grows without a copy is held to the same count and limit: each size it takes is counted
// at its pages, and a growth the limit refuses leaves the block holding its bytes, counted as it was.
TEST(Heap, AResizedBlockIsCountedAndLimitedAsOperatorNewsAre) {
    const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    const std::size_t before = plat::heap::live();
    void* block = nullptr;
    for (const std::size_t size : {100u, 5000u, 300'000u, 2'000'000u, 40u}) {
        plat::heap::resizeBlock(block, size);
        std::memset(block, 7, std::min<std::size_t>(size, 40));
        EXPECT_GE(plat::heap::live() - before, size) << size;
        EXPECT_LE(plat::heap::live() - before, size + page + 64) << size;
        std::memset(block, 7, size);  // all it holds is there to write
    }
    {
        Limit limit(1 << 20);
        const std::size_t held = plat::heap::live();
        EXPECT_THROW(plat::heap::resizeBlock(block, 2 << 20), plat::heap::OutOfHeap);
        EXPECT_EQ(plat::heap::live(), held);
        EXPECT_EQ(static_cast<const char*>(block)[39], 7);
        plat::heap::resizeBlock(block, 512 << 10);  // within it
        EXPECT_EQ(static_cast<const char*>(block)[39], 7);
        EXPECT_LE(plat::heap::live(), before + (1 << 20));
    }
    plat::heap::freeBlock(block);
    EXPECT_EQ(plat::heap::live(), before);
    {
        Limit limit(1 << 12);
        void* none = nullptr;
        EXPECT_THROW(plat::heap::resizeBlock(none, 1 << 16), plat::heap::OutOfHeap);
        EXPECT_EQ(none, nullptr);
    }
    EXPECT_EQ(plat::heap::live(), before);
}

// Pages the system refuses are not counted: neither a new block's nor a growth's.
TEST(Heap, AResizedBlockTheSystemRefusesIsNotCounted) {
    constexpr std::size_t kPastAllAddresses = std::size_t{1} << 47;
    const std::size_t before = plat::heap::live();
    void* block = nullptr;
    EXPECT_THROW(plat::heap::resizeBlock(block, kPastAllAddresses), plat::heap::OutOfHeap);
    EXPECT_EQ(block, nullptr);
    EXPECT_EQ(plat::heap::live(), before);
    plat::heap::resizeBlock(block, 1000);
    const std::size_t held = plat::heap::live();
    EXPECT_THROW(plat::heap::resizeBlock(block, kPastAllAddresses), plat::heap::OutOfHeap);
    EXPECT_EQ(plat::heap::live(), held);
    plat::heap::freeBlock(block);
    EXPECT_EQ(plat::heap::live(), before);
}

// A growth takes only what it adds: growing by all but a little of the limit is served however large
// the block already is, since its old pages and its new are never held at once.
TEST(Heap, AResizedBlockGrowsToTheLimitWithoutACopy) {
    void* block = nullptr;
    plat::heap::resizeBlock(block, 600 << 10);
    {
        Limit limit(1 << 20);
        EXPECT_NO_THROW(plat::heap::resizeBlock(block, (600 << 10) + (1000 << 10)));
        EXPECT_THROW(plat::heap::resizeBlock(block, (600 << 10) + (1100 << 10)), plat::heap::OutOfHeap);
    }
    plat::heap::freeBlock(block);
}

#if !defined(__SANITIZE_ADDRESS__)
// An aligned request so large that rounding it to its alignment would wrap is refused, not served as a
// tiny block. On an exempt thread, so that no limit refuses it first.
TEST(Heap, AnAlignedRequestPastAllThereIsIsRefused) {
    const plat::heap::Exempt exempt;
    volatile std::size_t huge = SIZE_MAX - 10;
    EXPECT_EQ(::operator new (huge, std::align_val_t{1024}, std::nothrow), nullptr);
    EXPECT_THROW((void)::operator new[](huge, std::align_val_t{1024}), std::bad_alloc);
}

std::size_t resident() {
    std::ifstream statm("/proc/self/statm");
    std::size_t size = 0, pages = 0;
    statm >> size >> pages;
    return pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

// What is counted is what a user measures, on the allocator a user gets: many small blocks take their
// pages, the allocator's word for each included, and once they are freed and given back, their pages go
// back to the system though a block made after them lives on above them.
TEST(Heap, ResidentMemoryFollowsTheCount) {
    constexpr std::size_t kMiB = std::size_t{1} << 20;
    std::vector<char*> blocks(2'000'000);  // made and filled before the count starts
    const std::size_t residentBefore = resident(), before = plat::heap::live();
    for (char*& b : blocks) b = new char[24];
    auto above = std::make_unique<char[]>(24);
    const std::size_t counted = plat::heap::live() - before, grew = resident() - residentBefore;
    EXPECT_GT(grew, 32 * kMiB);
    EXPECT_LE(grew, counted + counted / 16 + 4 * kMiB);
    for (char* b : blocks) delete[] b;
    plat::heap::giveBack();
    EXPECT_LE(resident(), residentBefore + 20 * kMiB) << "the freed blocks' pages stayed";
}
#endif

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer build still tells a block released by the wrong form, as it does with no replacement.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#pragma GCC diagnostic ignored "-Wfree-nonheap-object"
TEST(HeapDeathTest, ABlockReleasedByAnotherFormIsReported) {
    constexpr std::align_val_t kWide{1024};
    EXPECT_DEATH(::operator delete(::operator new[](1001)), "alloc-dealloc-mismatch");
    EXPECT_DEATH(::operator delete(std::malloc(1001)), "alloc-dealloc-mismatch");
    EXPECT_DEATH(::operator delete[](::operator new(1001)), "alloc-dealloc-mismatch");
    EXPECT_DEATH(::operator delete(::operator new[](1001, kWide), kWide), "alloc-dealloc-mismatch");
    EXPECT_DEATH(::operator delete(std::malloc(1001), kWide), "alloc-dealloc-mismatch");
    EXPECT_DEATH(::operator delete(::operator new(1001, kWide)), "new-delete-type-mismatch");
    EXPECT_DEATH(::operator delete (::operator new(1001), std::size_t{1000}), "new-delete-type-mismatch");
}
#pragma GCC diagnostic pop
#endif

}  // namespace
