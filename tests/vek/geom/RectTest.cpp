#include "vek/geom/Rect.hpp"

#include <gtest/gtest.h>

using vek::geom::Rect;

namespace {

TEST(Rect, InsideiIncludesEveryEdge) {
    EXPECT_TRUE(Rect::insidei(0, 0, 10, 10, 10, 10));
    EXPECT_TRUE(Rect::insidei(0, 0, 10, 10, 0, 0));
    EXPECT_FALSE(Rect::insidei(0, 0, 10, 10, 5, 11));
    EXPECT_FALSE(Rect::insidei(0, 0, 10, 10, -1, 5));
}

TEST(Rect, IntersectNeedsAPositiveArea) {
    struct Case {
        double x1, y1, w1, h1, x2, y2, w2, h2;
        bool want;
    };
    const Case cases[] = {
        {0, 0, 10, 10, 10, 0, 10, 10, false},    // shared edge
        {0, 0, 10, 10, 9.5, 9.5, 10, 10, true},  // a corner overlap
        {0, 0, 10, 10, 0, 10, 10, 10, false},    // shared edge below
        {-5, -5, 5, 5, 0, 0, 256, 240, false},   // touching at a corner
        {5, 0, 0, 10, 0, 0, 10, 10, true},       // width 0 on the other's inside
        {0, 0, 0, 10, 0, 0, 10, 10, false},      // width 0 on the other's edge
        {20, 0, 5, 5, 0, 0, 10, 10, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Rect::intersect(c.x1, c.y1, c.w1, c.h1, c.x2, c.y2, c.w2, c.h2), c.want)
            << c.x1 << "," << c.y1 << " " << c.w1 << "x" << c.h1;
    }
}

}  // namespace
