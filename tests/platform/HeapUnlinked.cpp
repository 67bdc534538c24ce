// A program built without platform/heap runs on the standard operator new, which counts nothing: a limit
// armed there would hold nothing, so arming one stops the program at once, saying why.
#include <gtest/gtest.h>

#include <vector>

#include "plat/Heap.hpp"

TEST(HeapUnlinked, ArmingALimitStopsTheProgram) {
    EXPECT_DEATH(
        {
            const plat::heap::Limit limit(1024);
            std::vector<char> past(1 << 20);  // would run, unlimited, were the limit allowed
        },
        "does not link the counted heap");
}

TEST(HeapUnlinked, TheCountStaysAtZero) {
    const std::vector<char> block(1 << 20);
    EXPECT_EQ(plat::heap::live(), 0u);
}
