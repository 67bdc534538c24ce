// The counted heap in the C libraries' shape: counted as operator new's blocks are, refused as null
// (never a throw, which C code could not pass on), and a refused resize keeps its block.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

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
    auto* zeroed = static_cast<unsigned char*>(heap::cCalloc(100, 10));
    ASSERT_NE(zeroed, nullptr);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(zeroed[i], 0);
    heap::cFree(zeroed);
    heap::cFree(block);
    heap::cFree(nullptr);
    EXPECT_EQ(heap::live(), before);
}

}  // namespace
