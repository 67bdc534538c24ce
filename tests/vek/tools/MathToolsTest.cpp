/*
 * Google Test cases fix the results of the vek::tools::MathTools helpers for wrapping into a
 * range, clamping, sign, min, max and linear interpolation, including negative, zero and NaN
 * inputs.
 */
#include "vek/tools/MathTools.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "vek/Error.hpp"

using vek::tools::MathTools;

namespace {

TEST(MathTools, Wrapi) {
    struct Case {
        int v, m, want;
    };
    // Results follow remainder then adding m once if negative: -1 % 5 = -1 gives 4, and -3 % -5 =
    // -3 is negative, so -3 + -5 = -8.
    const Case cases[] = {{-1, 5, 4},
                          {-5, 5, 0},
                          {12, 5, 2},
                          {3, 5, 3},
                          {0, 5, 0},
                          {5, 5, 0},
                          {13, 5, 3},
                          // negative ranges take the same two steps
                          {3, -5, 3},
                          {-3, -5, -8},
                          {INT_MIN, -1, 0},
                          {INT_MAX, 1, 0}};
    for (const auto& c : cases) EXPECT_EQ(MathTools::wrapi(c.v, c.m), c.want) << c.v << " wrap " << c.m;
}

// wrapi throws this exact message whatever the value, while wrapf returns NaN for a zero range.
TEST(MathTools, WrapiByZeroThrowsForEveryValue) {
    for (int v : {7, 0, -1}) {
        EXPECT_THAT([&] { MathTools::wrapi(v, 0); },
                    testing::ThrowsMessage<vek::Error>(testing::StrEq("Mod by 0 Error.")));
    }
}

TEST(MathTools, Wrapf) {
    EXPECT_DOUBLE_EQ(MathTools::wrapf(-0.5, 2), 1.5);
    EXPECT_DOUBLE_EQ(MathTools::wrapf(5.25, 2), 1.25);
    EXPECT_DOUBLE_EQ(MathTools::wrapf(-2, 2), 0);
    // A zero range gives NaN, not an error.
    EXPECT_TRUE(std::isnan(MathTools::wrapf(1, 0)));
}

TEST(MathTools, ClampSignMinMaxLerp) {
    EXPECT_EQ(MathTools::clampi(5, 0, 5), 5);
    EXPECT_EQ(MathTools::clampi(-1, 0, 5), 0);
    EXPECT_EQ(MathTools::clampi(3, 0, 5), 3);
    EXPECT_EQ(MathTools::clampf(2.5, 0, 1), 1);
    EXPECT_EQ(MathTools::clampf(-2.5, 0, 1), 0);
    EXPECT_TRUE(std::isnan(MathTools::clampf(NAN, 0, 1)));
    // sign gives 0 for negative zero and 1 for NaN, and clampf passes NaN through.
    EXPECT_EQ(MathTools::sign(-0.0), 0);
    EXPECT_EQ(MathTools::sign(-3), -1);
    EXPECT_EQ(MathTools::sign(NAN), 1);
    EXPECT_EQ(MathTools::sign(0.1), 1);
    EXPECT_EQ(MathTools::mini(2, -3), -3);
    EXPECT_EQ(MathTools::maxi(2, -3), 2);
    EXPECT_DOUBLE_EQ(MathTools::lerp(2, 6, 0.25), 3);
}

}  // namespace
