/*
 * Checks ColorMap, a sparse index remap. An index with no entry maps to itself, even when negative
 * or above 255, and a later write, including a repeated initializer key, replaces an earlier one.
 */
#include "vek/ColorMap.hpp"

#include <gtest/gtest.h>

using vek::ColorMap;

namespace {

TEST(ColorMap, AnIndexWithoutAnEntryMapsToItself) {
    ColorMap m;
    m.set(3, 7);
    for (int i : {0, 1, 2, 4, 255, 256, -1, 100000}) EXPECT_EQ(m.get(i), i);
    EXPECT_EQ(m.get(3), 7);
    EXPECT_EQ(m[3], 7);
}

TEST(ColorMap, WritesReplaceAndReachBeyondTheByteRange) {
    ColorMap m{{8, 6}, {8, 5}};
    EXPECT_EQ(m.get(8), 5);
    m.arrayWrite(300, 2);
    m.set(-4, 9);
    m.set(0, 1);
    EXPECT_EQ(m.get(300), 2);
    EXPECT_EQ(m.get(-4), 9);
    EXPECT_EQ(m.get(0), 1);
}

}  // namespace
