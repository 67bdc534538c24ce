/*
 * Unit tests for Vector2 cover several areas: construction, factories that read other point-like
 * types, chained in-place arithmetic that returns the same object, normalisation (including zero
 * and NaN), angle, truncating integer accessors and text formatting.
 */
#include "vek/geom/Vector2.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using vek::geom::Vector2;

namespace {

struct Point {
    int x, y;
};
// It has only an x member, and fromi is expected to copy it into both components.
struct OnlyX {
    double x;
};

TEST(Vector2, ConstructionAndFactories) {
    EXPECT_EQ(Vector2(2), Vector2(2, 2));
    EXPECT_EQ(Vector2(), Vector2(0, 0));
    EXPECT_EQ(Vector2::xy(), Vector2(0, 0));
    EXPECT_EQ(Vector2::xy(4), Vector2(4, 4));
    EXPECT_EQ(Vector2::from(Point{3, -2}), Vector2(3, -2));
    EXPECT_EQ(Vector2::fromi(OnlyX{5}), Vector2(5, 5));
    // diff subtracts the first argument from the second: (4,5) - (1,1) = (3,4). That is a 3-4-5
    // triangle, so the length is 5 and the squared length is 25.
    const Vector2 d = Vector2::diff(Point{1, 1}, Vector2(4, 5));
    EXPECT_EQ(d, Vector2(3, 4));
    EXPECT_DOUBLE_EQ(d.length(), 5);
    EXPECT_DOUBLE_EQ(d.length2(), 25);
}

TEST(Vector2, InPlaceOperationsChain) {
    Vector2 v(1, 2);
    // Trace of the chain: (1,2)+(1,1)=(2,3), +(1,-1)=(3,2), *(2,3)=(6,6), *0.5=(3,3),
    // *(2,1)=(6,3).
    Vector2& same = v.add(Vector2(1, 1)).addxy(1, -1).mult(Vector2(2, 3)).mults(0.5).multxy(2, 1);
    EXPECT_EQ(&same, &v);
    EXPECT_EQ(v, Vector2(6, 3));
    EXPECT_EQ(v.set(7), Vector2(7, 7));
    Vector2 c = v.clone();
    c.x = 0;
    EXPECT_EQ(v, Vector2(7, 7));
    EXPECT_EQ(c, Vector2(0, 7));
}

TEST(Vector2, Normalize) {
    EXPECT_EQ(Vector2(0, 0).normalize(), Vector2(0, 0));
    EXPECT_EQ(Vector2(0, 0).normalize(5), Vector2(0, 0));
    // The length of (3,4) is 5, so scaling to length 3 gives (3*3/5, 4*3/5) = (1.8, 2.4).
    const Vector2 n = Vector2(3, 4).normalize(3);
    EXPECT_DOUBLE_EQ(n.x, 1.8);
    EXPECT_DOUBLE_EQ(n.y, 2.4);
    EXPECT_TRUE(std::isnan(Vector2(NAN, 1).normalize().y));  // NaN length counts as not zero
}

TEST(Vector2, AngleTruncationAndText) {
    EXPECT_DOUBLE_EQ(Vector2(0, 1).toRad(), std::numbers::pi / 2);
    EXPECT_DOUBLE_EQ(Vector2(-1, 0).toRad(), std::numbers::pi);
    EXPECT_EQ(Vector2(-1.7, 0).xi(), -1);
    EXPECT_EQ(Vector2(0, 2.9).yi(), 2);
    EXPECT_EQ(Vector2(NAN, INFINITY).xi(), 0);  // no undefined conversion
    EXPECT_EQ(Vector2(1, 0.5).toString(), "(1, 0.5)");
    EXPECT_EQ(Vector2(0.1, -3).toString(), "(0.1, -3)");
    // Whole numbers print without a decimal part, and the sign of negative zero is kept.
    EXPECT_EQ(Vector2(1000000, -0.0).toString(), "(1000000, -0)");
}

}  // namespace
