#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "plat/Heap.hpp"

namespace {

using plat::heap::Limit;

TEST(Heap, LiveCountsTheAllocatorsRealBlocksUntilTheyAreFreed) {
    const std::size_t before = plat::heap::live();
    auto* block = new char[1000];
    EXPECT_EQ(plat::heap::live() - before, malloc_usable_size(block));
    EXPECT_GE(malloc_usable_size(block), 1000u);
    delete[] block;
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
    Limit limit(1 << 12);  // room for the texts, none for the block
    const auto refusal = [] {
        try {
            (void)std::make_unique<char[]>(1 << 16);
        } catch (const std::bad_alloc& e) {
            return std::string(plat::heap::describe(e));
        }
        return std::string("no refusal");
    };
    EXPECT_EQ(refusal(), "Out of memory");
    plat::heap::Stage boot("booting the kernel");
    {
        plat::heap::Stage cache("building the audio cache");
        EXPECT_EQ(refusal(), "Out of memory while building the audio cache");
    }
    EXPECT_EQ(refusal(), "Out of memory while booting the kernel");
    EXPECT_STREQ(plat::heap::describe(std::bad_alloc()), "Out of memory");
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

// A block the allocator resizes in place of operator new (a buffer that grows without a copy) is held
// to the same count and limit: each size it takes is counted at its real block, and a growth the limit
// refuses leaves the block holding its bytes, counted as it was.
TEST(Heap, AResizedBlockIsCountedAndLimitedAsOperatorNewsAre) {
    const std::size_t before = plat::heap::live();
    void* block = nullptr;
    for (const std::size_t size : {100u, 5000u, 300'000u, 2'000'000u, 40u}) {
        plat::heap::resizeBlock(block, size);
        std::memset(block, 7, std::min<std::size_t>(size, 40));
        EXPECT_EQ(plat::heap::live() - before, malloc_usable_size(block)) << size;
        EXPECT_GE(malloc_usable_size(block), size);
    }
    {
        Limit limit(1 << 20);
        EXPECT_THROW(plat::heap::resizeBlock(block, 2 << 20), plat::heap::OutOfHeap);
        EXPECT_EQ(plat::heap::live() - before, malloc_usable_size(block));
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

}  // namespace
