/*
 * Checks how a FrameBuffer turns index writes into stored bytes and platform calls, through
 * RecordingFrameBuffer, which exposes the bytes via at, getIndex, countNonZero and dump, and logs
 * each setPixel call with its position and colour. The tests cover wrap, the dropping of
 * out-of-range points, scroll, the split between the stored low byte and the full index used for
 * colour lookup, unscrolled reads, clear, and the virtual frame hooks.
 */
#include "vek/display/FrameBuffer.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <utility>

#include "support/RecordingFrameBuffer.hpp"

using support::RecordingFrameBuffer;

namespace {

class Screen : public testing::Test {
protected:
    RecordingFrameBuffer fb{256, 240, support::greyPalette(4)};
};

// With a 256 x 240 buffer each point wraps by width and height: (-1, 0) lands at (255, 0), (256,
// 240) at (0, 0), (-256, -241) at (0, 239) and (517, 7) at (5, 7), and each write is one setPixel
// call.
TEST_F(Screen, WrapSendsOutsidePointsToTheOppositeSide) {
    fb.wrap = true;
    fb.setIndex(-1, 0, 1);
    fb.setIndex(256, 240, 2);
    fb.setIndex(-256, -241, 3);
    fb.setIndex(512 + 5, 7, 1);
    EXPECT_EQ(fb.at(255, 0), 1);
    EXPECT_EQ(fb.at(0, 0), 2);
    EXPECT_EQ(fb.at(0, 239), 3);
    EXPECT_EQ(fb.at(5, 7), 1);
    ASSERT_EQ(fb.pixels.size(), 4u);
    EXPECT_EQ(fb.pixels[0].x, 255);
    EXPECT_EQ(fb.pixels[0].y, 0);
}

TEST_F(Screen, WithoutWrapOutsidePointsAreDropped) {
    const std::pair<int, int> outside[] = {{-1, 0}, {256, 240}, {0, 240}, {256, 0}, {0, -1}, {INT_MIN, INT_MAX}};
    for (auto [x, y] : outside) fb.setIndex(x, y, 1);
    EXPECT_EQ(fb.countNonZero(), 0);
    EXPECT_TRUE(fb.pixels.empty());
}

TEST_F(Screen, ScrollMovesEveryWrite) {
    fb.scrollX = 10;
    fb.scrollY = 2;
    fb.setIndex(0, 0, 3);
    EXPECT_EQ(fb.at(10, 2), 3);
    fb.scrollX = INT_MAX;  // no overflow: simply off screen
    fb.setIndex(INT_MAX, 0, 3);
    EXPECT_EQ(fb.countNonZero(), 1);
}

TEST_F(Screen, StoresTheLowByteAndLooksTheColourUpByTheFullIndex) {
    fb.setIndex(1, 1, 2);
    fb.setIndex(2, 1, 0x102);  // stores 2, but the palette has no colour 258
    fb.setIndex(3, 1, 9);      // a byte index the palette has no colour for
    EXPECT_EQ(fb.at(1, 1), 2);
    EXPECT_EQ(fb.at(2, 1), 2);
    EXPECT_EQ(fb.at(3, 1), 9);
    ASSERT_EQ(fb.pixels.size(), 3u);
    EXPECT_EQ(fb.pixels[0].color, fb.palette()->get(2));
    EXPECT_EQ(fb.pixels[1].color, nullptr);
    EXPECT_EQ(fb.pixels[2].color, nullptr);
}

TEST_F(Screen, GetIndexReadsTheLinearPositionWithoutScroll) {
    // getIndex takes y * width + x and ignores scroll, so (-1, 1) reads position 255, which is the
    // pixel at (255, 0). (-1, 0) falls before the buffer and (0, 240) past its end, so both read
    // 0.
    fb.setIndex(255, 0, 3);
    fb.scrollX = 4;
    EXPECT_EQ(fb.getIndex(-1, 1), 3);  // into the previous row
    EXPECT_EQ(fb.getIndex(255, 0), 3);
    EXPECT_EQ(fb.getIndex(0, 240), 0);
    EXPECT_EQ(fb.getIndex(-1, 0), 0);
    EXPECT_TRUE(fb.checkBounds(255, 239));
    EXPECT_FALSE(fb.checkBounds(256, 0));
    EXPECT_FALSE(fb.checkBounds(0, -1));
}

TEST_F(Screen, ClearFillsEveryIndexAndFramesAreVirtual) {
    fb.clear(0x103);
    EXPECT_EQ(fb.countNonZero(), 256 * 240);
    EXPECT_EQ(fb.at(100, 100), 3);
    vek::display::FrameBuffer& base = fb;
    base.beginFrame();
    EXPECT_TRUE(fb.inFrame);
    base.endFrame();
    EXPECT_EQ(fb.frames, 1);
}

TEST(FrameBuffer, WithoutAPaletteEveryPixelComesWithoutAColour) {
    RecordingFrameBuffer fb(4, 4);
    fb.setIndex(0, 0, 1);
    ASSERT_EQ(fb.pixels.size(), 1u);
    EXPECT_EQ(fb.pixels[0].color, nullptr);
    EXPECT_EQ(fb.dump(), "1...\n....\n....\n....");
}

TEST(FrameBuffer, AnEmptyBufferWithWrapDropsEverything) {
    RecordingFrameBuffer fb(0, 0);
    fb.wrap = true;
    fb.setIndex(3, -2, 1);
    EXPECT_TRUE(fb.pixels.empty());
    EXPECT_EQ(fb.getIndex(0, 0), 0);
}

}  // namespace
