// Walk::landing against a look at every step: the step's position is an int and one of the coordinates
// it covers, modulo 2^32, lies in a kept run.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <utility>
#include <vector>

#include "vek/display/Walk.hpp"

using vek::display::FrameBuffer;
using vek::display::Walk;

namespace {

FrameBuffer::Runs runs(std::vector<std::pair<std::int64_t, std::int64_t>> parts) {
    FrameBuffer::Runs r;
    for (const auto& [from, to] : parts) {
        r.from[r.count] = from;
        r.to[r.count] = to;
        ++r.count;
    }
    return r;
}

bool lands(const FrameBuffer::Runs& kept, const Walk& w, std::int64_t n) {
    const __int128 p = static_cast<__int128>(w.p0) + static_cast<__int128>(w.step) * n;
    if (p < INT_MIN || p > INT_MAX) return false;
    for (std::int64_t e = 0; e < w.extent; ++e) {
        const auto v = static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::int64_t>(p) + e));
        if (kept.contains(v)) return true;
    }
    return false;
}

}  // namespace

TEST(Walk, LandingIsEveryStepThatReachesTheKeptRuns) {
    const FrameBuffer::Runs kepts[] = {
        runs({{0, 15}}),
        runs({{-40, -30}}),
        runs({{INT_MIN, INT_MIN + 11}, {INT_MAX - 3, INT_MAX}}),
        runs({{INT_MIN, INT_MIN}, {INT_MAX - 14, INT_MAX}}),
        runs({{INT_MIN, INT_MIN + 15}}),
    };
    struct Case {
        std::int64_t p0, step, extent, count;
    };
    // Both directions, steps of one and more, extents that reach past a step, and walks that start before
    // the int range, cross its ends or leave it.
    const Case cases[] = {
        {-20, 1, 1, 60},
        {30, -1, 1, 60},
        {-50, 3, 1, 40},
        {40, -3, 1, 40},
        {-45, 8, 11, 20},
        {17, -8, 11, 20},
        {INT_MAX - 30, 1, 1, 40},
        {INT_MIN + 30, -1, 1, 40},
        {INT_MAX - 50, 8, 11, 9},
        {INT_MIN - 20LL, 8, 8, 12},
        {INT_MAX - 5, 1, 12, 10},
        {INT_MIN + 2, -1, 3, 10},
        {7, 1, 0, 10},
        {7, 1, 1, 0},
    };
    for (const auto& kept : kepts) {
        for (const Case& c : cases) {
            const Walk w{c.p0, c.step, c.extent, c.count};
            const Walk::Steps got = w.landing(kept);
            SCOPED_TRACE(testing::Message() << "walk " << c.p0 << " + " << c.step << " n, extent " << c.extent << ", "
                                            << c.count << " steps; first run " << kept.from[0] << ".." << kept.to[0]);
            std::vector<std::int64_t> want, have;
            for (std::int64_t n = 0; n < c.count; ++n) {
                if (lands(kept, w, n)) want.push_back(n);
            }
            for (int r = 0; r < got.count; ++r) {
                if (r > 0) {
                    EXPECT_GT(got.from[r], got.to[r - 1] + 1) << "ranges ascending, apart";
                }
                for (std::int64_t n = got.from[r]; n <= got.to[r]; ++n) have.push_back(n);
            }
            EXPECT_EQ(have, want);
        }
    }
}

// Walks far longer than could be looked at step by step: the ranges still come out in walking order.
TEST(Walk, LongWalksAcrossBothRunsComeInWalkingOrder) {
    const auto kept = runs({{INT_MIN, INT_MIN + 11}, {INT_MAX - 3, INT_MAX}});
    const Walk down{INT_MAX, -1, 1, (std::int64_t{1} << 32) - 1};
    const Walk::Steps d = down.landing(kept);
    ASSERT_EQ(d.count, 2);
    EXPECT_EQ(d.from[0], 0);
    EXPECT_EQ(d.to[0], 3);
    EXPECT_EQ(d.from[1], (std::int64_t{1} << 32) - 12);
    EXPECT_EQ(d.to[1], (std::int64_t{1} << 32) - 2);
    const Walk up{INT_MIN, 1, 1, (std::int64_t{1} << 32) - 1};
    const Walk::Steps u = up.landing(kept);
    ASSERT_EQ(u.count, 2);
    EXPECT_EQ(u.from[0], 0);
    EXPECT_EQ(u.to[0], 11);
    EXPECT_EQ(u.from[1], (std::int64_t{1} << 32) - 4);
    EXPECT_EQ(u.to[1], (std::int64_t{1} << 32) - 2);
}
