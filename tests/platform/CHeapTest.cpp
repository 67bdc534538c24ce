// The counted heap in the C libraries' shape: counted as operator new's blocks are, refused as null
// (never a throw, which C code could not pass on), and a refused resize keeps its block.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "plat/CHeap.hpp"
#include "plat/Heap.hpp"

namespace {

namespace heap = plat::heap;

TEST(CHeap, BlocksAreCountedAndRefusedAsNull) {
    const std::size_t before = heap::live();
    auto* block = static_cast<char*>(heap::cMalloc(1001));
    ASSERT_NE(block, nullptr);
    EXPECT_GE(heap::live(), before + 1001);
    std::memset(block, 'x', 1001);
    block = static_cast<char*>(heap::cRealloc(block, 100001));
    ASSERT_NE(block, nullptr);
    EXPECT_GE(heap::live(), before + 100001);
    EXPECT_EQ(block[1000], 'x');
    {
        const heap::Limit limit(4096);
        EXPECT_EQ(heap::cMalloc(8192), nullptr);
        EXPECT_EQ(heap::cCalloc(1, 8192), nullptr);
        EXPECT_EQ(heap::cRealloc(block, 400001), nullptr);
        EXPECT_EQ(block[1000], 'x');  // still held, as realloc leaves it
    }
    EXPECT_EQ(heap::cCalloc(SIZE_MAX / 2, 4), nullptr);
    heap::cFree(block);
    heap::cFree(nullptr);
    EXPECT_EQ(heap::live(), before);
}

// A block calloc gives is zeroed, though the allocator hands back one just written and freed.
TEST(CHeap, CallocZeroesABlockThatWasUsed) {
    for (const std::size_t size : {std::size_t{1000}, std::size_t{100000}}) {
        void* used = heap::cMalloc(size);
        ASSERT_NE(used, nullptr);
        std::memset(used, 0xAB, size);
        heap::cFree(used);
        auto* zeroed = static_cast<unsigned char*>(heap::cCalloc(size / 10, 10));
        ASSERT_NE(zeroed, nullptr);
        for (std::size_t i = 0; i < size; ++i) ASSERT_EQ(zeroed[i], 0) << size << " at " << i;
        heap::cFree(zeroed);
    }
}

// A block resized smaller keeps its first bytes and takes nothing more.
TEST(CHeap, AShrunkBlockKeepsWhatFits) {
    auto* block = static_cast<char*>(heap::cMalloc(100001));
    ASSERT_NE(block, nullptr);
    std::memset(block, 'x', 100001);
    const std::size_t held = heap::live();
    block = static_cast<char*>(heap::cRealloc(block, 10));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(std::string(block, 10), "xxxxxxxxxx");
    EXPECT_LE(heap::live(), held);
    heap::cFree(block);
}

}  // namespace
