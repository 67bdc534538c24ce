/*
 * Checks the pixel rules of plat::BitmapData. An opaque bitmap reads back alpha 0xFF whatever
 * alpha is written, while a transparent one keeps the alpha given to setPixel32, and setPixel
 * there leaves the alpha already held. Reads and writes outside the grid do nothing, fillRect
 * clips to the grid and truncates fractional edges, sizes out of range throw, and lock and unlock
 * only keep a count.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "plat/BitmapData.hpp"

namespace {

using plat::BitmapData;

TEST(BitmapData, OpaqueDataShowsColoursWhoseAlphaIsZero) {
    BitmapData d(4, 3, false, 0);
    EXPECT_EQ(d.getPixel32(0, 0), 0xFF000000u);
    d.setPixel(1, 2, 0x00123456);
    d.setPixel32(2, 2, 0x00ABCDEF);
    EXPECT_EQ(d.getPixel32(1, 2), 0xFF123456u);
    EXPECT_EQ(d.getPixel32(2, 2), 0xFFABCDEFu);
    EXPECT_EQ(d.getPixel(1, 2), 0x123456u);
    d.fillRect(d.rect(), 0x00654321);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(d.pixels()[i], 0xFF654321u);
}

TEST(BitmapData, TransparentDataKeepsAlpha) {
    BitmapData d(2, 2);
    // A bitmap made with only a size starts transparent and filled with opaque white.
    EXPECT_EQ(d.getPixel32(0, 0), 0xFFFFFFFFu);
    d.setPixel32(0, 0, 0x80112233);
    d.setPixel(1, 0, 0x00445566);  // keeps the alpha already there
    EXPECT_EQ(d.getPixel32(0, 0), 0x80112233u);
    // Pixel (1,0) held 0xFFFFFFFF, so setPixel keeps its 0xFF alpha.
    EXPECT_EQ(d.getPixel32(1, 0), 0xFF445566u);
}

TEST(BitmapData, WritesAndReadsOutsideAreIgnored) {
    BitmapData d(3, 2, false, 0);
    // The most negative int is among the points, so an extreme x is shown to miss the grid too.
    for (const auto& [x, y] : {std::pair{-1, 0}, {3, 0}, {0, -1}, {0, 2}, {std::numeric_limits<int>::min(), 0}}) {
        d.setPixel(x, y, 0xFFFFFF);
        // A read outside gives 0, not the opaque black the grid was filled with.
        EXPECT_EQ(d.getPixel32(x, y), 0u);
    }
    for (int i = 0; i < 6; ++i) EXPECT_EQ(d.pixels()[i], 0xFF000000u);
}

TEST(BitmapData, FillRectClipsAndTruncates) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    struct Grid {
        plat::Rectangle r;
        const char* rows;
    };
    // Rows read left to right, top to bottom, on a 4x3 grid. For example {-5,-5,7,6} spans x -5 to
    // 2 and y -5 to 1, which clips to cells (0,0) and (1,0). A NaN edge, a negative width, or -inf
    // with an infinite width fills nothing.
    const Grid grids[] = {
        {{1, 1, 2, 1}, ".....##....."},         {{-5, -5, 7, 6}, "##.........."},
        {{2.9, 0.5, 1.2, 0.9}, "..##........"},  // edges truncate: x 2 to 4, y 0 to 1
        {{3, 2, 10, 10}, "...........#"},       {{0, 0, -2, 3}, "............"},
        {{nan, 0, 2, 2}, "............"},       {{0, 0, inf, 1}, "####........"},
        {{-inf, 0, inf, 1}, "............"},
    };
    for (const Grid& g : grids) {
        BitmapData d(4, 3, false, 0);
        d.fillRect(g.r, 0x00FFFFFF);
        std::string got;
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x) got += d.getPixel(x, y) ? '#' : '.';
        EXPECT_EQ(got, g.rows) << g.r.x << "," << g.r.y << " " << g.r.width << "x" << g.r.height;
    }
}

TEST(BitmapData, RejectsSizesItCannotHold) {
    EXPECT_THROW(BitmapData(0, 5), std::invalid_argument);
    EXPECT_THROW(BitmapData(5, -1), std::invalid_argument);
    // Zero and negative sides throw, and so does a width of 16385.
    EXPECT_THROW(BitmapData(16385, 1), std::invalid_argument);
}

TEST(BitmapData, LockAndUnlockOnlyCount) {
    BitmapData d(1, 1, false, 0);
    d.lock();
    d.lock();
    d.setPixel(0, 0, 0x0000FF);
    d.unlock();
    // Two locks need two unlocks, and a third unlock leaves it unlocked rather than counting below
    // zero.
    EXPECT_TRUE(d.locked());
    d.unlock();
    d.unlock();
    EXPECT_FALSE(d.locked());
    EXPECT_EQ(d.getPixel(0, 0), 0x0000FFu);
}

}  // namespace
