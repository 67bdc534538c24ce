/*
 * Tests RNG's static draws by swapping RNG::rnd for a lambda that returns a fixed value and counts
 * its calls. The fixture saves the default source before each test, then restores it and clears
 * the platform source afterwards, so no scripted value leaks into another test.
 */
#include "vek/tools/RNG.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using vek::tools::RNG;

namespace {

// Replaces the source with a fixed value and counts the draws; restores the default afterwards.
class ScriptedRng : public testing::Test {
protected:
    void SetUp() override { saved_ = RNG::rnd; }
    void TearDown() override {
        RNG::rnd = saved_;
        // An empty platform source, as the last test shows after seeding, gives draws in [0, 1)
        // again.
        RNG::setPlatformSource({});
    }
    void fix(double v) {
        value = v;
        // The lambda captures the fixture, which is safe only because TearDown replaces it before
        // the fixture dies.
        RNG::rnd = [this] {
            ++draws;
            return value;
        };
    }
    double value = 0;
    int draws = 0;
    RNG::Source saved_;  // the default source
};

TEST_F(ScriptedRng, EachOperationDrawsOnceAndFollowsItsFormula) {
    struct Case {
        double r;
        int rangeiMin, rangeiMax, rangei;
        double rangefMin, rangefMax, rangef;
    };
    // rangei is floor(min + r * (max - min)). For example, r = 0.3 over -3..-1 gives floor(-2.4) =
    // -3, where truncation would give -2. rangef is min + r * (max - min), so r = 0.25 over 10..20
    // gives 12.5.
    const Case cases[] = {
        {0.0, 3, 3, 3, 2, 2, 2},         {0.999999, 0, 4, 3, 2, 2, 2}, {0.5, 0, 4, 2, -1, 1, 0},
        {0.25, -4, 0, -3, 10, 20, 12.5}, {0.3, -3, -1, -3, 0, 1, 0.3},  // floor, not truncation, below zero
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.r);
        fix(c.r);
        draws = 0;
        EXPECT_EQ(RNG::rangei(c.rangeiMin, c.rangeiMax), c.rangei);
        EXPECT_DOUBLE_EQ(RNG::rangef(c.rangefMin, c.rangefMax), c.rangef);
        // The count is reset before the pair, so 2 means one draw for each operation.
        EXPECT_EQ(draws, 2);
    }
}

// chance takes the first value when the draw is at most p: 0 against p = 0 gives 'a', and 1e-12
// gives 'b'.
TEST_F(ScriptedRng, ChanceTakesAOnlyAtOrBelowP) {
    fix(0.0);
    EXPECT_EQ(RNG::chance(0.0, 'a', 'b'), 'a');
    fix(1e-12);
    EXPECT_EQ(RNG::chance(0.0, 'a', 'b'), 'b');
    fix(0.999999);
    EXPECT_EQ(RNG::chance(1.0, 'a', 'b'), 'a');
    fix(0.5);
    draws = 0;
    EXPECT_EQ(RNG::chance(0.5, std::string("x"), std::string("y")), "x");
    EXPECT_EQ(draws, 1);
}

// The index is floor(r * size): 0.999 * 4 = 3.996 picks 40, and 0.5 * 4 = 2 picks 30. An empty
// list still uses one draw and yields nullopt.
TEST_F(ScriptedRng, OneofPicksByFloorAndDrawsEvenWhenEmpty) {
    const std::vector<int> four{10, 20, 30, 40};
    fix(0.999);
    EXPECT_EQ(RNG::oneof(four), 40);
    fix(0.0);
    EXPECT_EQ(RNG::oneof(four), 10);
    fix(0.5);
    EXPECT_EQ(RNG::oneof(four), 30);
    draws = 0;
    EXPECT_EQ(RNG::oneof(std::vector<int>{}), std::nullopt);
    EXPECT_EQ(draws, 1);
}

// A draw of 1.0 would index past the end and -0.5 before the start, so the index is clamped to the
// last or the first item.
TEST_F(ScriptedRng, OneofStaysInTheListWhenAReplacedSourceLeavesZeroToOne) {
    const std::vector<int> three{1, 2, 3};
    fix(1.0);
    EXPECT_EQ(RNG::oneof(three), 3);
    fix(-0.5);
    EXPECT_EQ(RNG::oneof(three), 1);
}

// The default rnd reads platformRandom, so a platform source of 0.75 gives rangei(0, 4) =
// floor(0.75 * 4) = 3.
TEST_F(ScriptedRng, RndDefaultsToTheReplaceablePlatformSource) {
    RNG::rnd = saved_;
    RNG::setPlatformSource([] { return 0.75; });
    EXPECT_EQ(RNG::platformRandom(), 0.75);
    EXPECT_EQ(RNG::rangei(0, 4), 3);
    RNG::setPlatformSource({});
    RNG::seed(42);
    for (int i = 0; i < 10000; ++i) {
        const double r = RNG::platformRandom();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
    }
}

}  // namespace
