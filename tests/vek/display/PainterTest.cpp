/*
 * Draws lines, rectangles, circles, ellipses and shapes with Painter onto small
 * RecordingFrameBuffers, then checks the result through dump windows and pixel counts. dump(x, y,
 * w, h) prints the block at (x, y) row by row, with a dot for 0 and the index otherwise. The tests
 * pin down which pixels each shape covers at its edges: line ends that are left out, box corners
 * that are included, fill against outline, degenerate radii, and how shapes given in doubles are
 * rounded.
 */
#include "vek/display/Painter.hpp"

#include <gtest/gtest.h>

#include "support/RecordingFrameBuffer.hpp"

using support::RecordingFrameBuffer;
using vek::display::Painter;

namespace {

class PainterTest : public testing::Test {
protected:
    RecordingFrameBuffer fb{16, 12};
};

TEST_F(PainterTest, LineExcludesItsEndPoint) {
    struct Case {
        int x0, y0, x1, y1;
        const char* want;  // the 5 x 3 block at the origin
    };
    // The backwards case draws (4, 2), (3, 2), (2, 1) and (1, 1), and stops short of (0, 0).
    const Case cases[] = {
        {0, 0, 3, 0, "111..\n.....\n....."}, {5, 5, 5, 5, ".....\n.....\n....."},
        {0, 0, 2, 1, "11...\n.....\n....."},  // the error term reaches exactly 0.5: not more
        {0, 0, 3, 3, "1....\n.1...\n..1.."}, {4, 2, 0, 0, ".....\n.11..\n...11"},  // backwards: starts at (4, 2)
        {0, 0, 1, 2, "1....\n1....\n....."}, {0, 0, 0, 1, "1....\n.....\n....."},  // a neighbour: only the start
    };
    for (const auto& c : cases) {
        fb.clear(0);
        Painter::line(fb, c.x0, c.y0, c.x1, c.y1, 1);
        EXPECT_EQ(fb.dump(0, 0, 5, 3), c.want) << c.x0 << "," << c.y0 << " -> " << c.x1 << "," << c.y1;
    }
}

TEST_F(PainterTest, RectBorderAndFill) {
    Painter::rect(fb, 2, 2, 0, 0, 1);
    EXPECT_EQ(fb.dump(1, 1, 3, 3), "...\n.1.\n...");
    fb.clear(0);
    // A box spans w + 1 columns and h + 1 rows, so 3 x 2 from the origin covers x 0..3 and y 0..2,
    // and the fill lands only on the two inner pixels.
    Painter::rect(fb, 0, 0, 3, 2, 1, 2);
    EXPECT_EQ(fb.dump(0, 0, 5, 4), "1111.\n1221.\n1111.\n.....");
    fb.clear(5);
    // Without a fill, the inside keeps what was already there, here the 5 from clear.
    Painter::rect(fb, 0, 0, 3, 2, 1);
    EXPECT_EQ(fb.dump(0, 0, 5, 4), "11115\n15515\n11115\n55555");
    fb.clear(0);
    Painter::rect(fb, 0, 0, 3, 2, 1, 0);  // 0 is a fill like any other
    EXPECT_EQ(fb.dump(0, 0, 4, 3), "1111\n1..1\n1111");
}

TEST_F(PainterTest, RectNormalisesNegativeSizesAndCullsWithTheStrictOverlapTest) {
    // The corner (4, 3) with size -2, -2 becomes the box from (2, 1) to (4, 3).
    Painter::rect(fb, 4, 3, -2, -2, 1);
    EXPECT_EQ(fb.dump(1, 0, 5, 5), ".....\n.111.\n.1.1.\n.111.\n.....");
    fb.clear(0);
    Painter::rect(fb, -5, -5, 5, 5, 1);  // touches the screen's box at a corner only
    EXPECT_EQ(fb.countNonZero(), 0);
    Painter::rect(fb, -5, -5, 6, 6, 1);
    EXPECT_EQ(fb.dump(0, 0, 3, 3), ".1.\n11.\n...");  // (0, 0) is inside the box: no fill, untouched
}

TEST_F(PainterTest, CircleOutlineAndFill) {
    Painter::circle(fb, 10, 10, 0, 1);
    EXPECT_EQ(fb.at(10, 10), 1);
    EXPECT_EQ(fb.countNonZero(), 1);

    RecordingFrameBuffer big(20, 20);
    // With outline 7 and fill 8, the top and bottom points of the outline, (10, 6) and (10, 14),
    // read 8, so the fill covers them.
    Painter::circle(big, 10, 10, 4, 7, 8);
    EXPECT_EQ(big.dump(6, 6, 9, 9),
              "...787...\n"
              ".7888887.\n"
              ".7888887.\n"
              "788888887\n"
              "788888887\n"
              "788888887\n"
              ".7888887.\n"
              ".7888887.\n"
              "...787...");
    big.clear(0);
    Painter::circle(big, 10, 10, 2, 1);
    EXPECT_EQ(big.dump(7, 7, 7, 7),
              ".......\n"
              "..111..\n"
              ".1...1.\n"
              ".1...1.\n"
              ".1...1.\n"
              "..111..\n"
              ".......");
}

TEST_F(PainterTest, EllipsesWithTwoRadiiTallAndWide) {
    // Between them the two shapes depend on every term of both regions' steps.
    RecordingFrameBuffer big(24, 24);
    // The outline reaches cx ± rx and cy ± ry inclusive, which here means columns 9 to 15 and rows
    // 2 to 22.
    Painter::ellipse(big, 12, 12, 3, 10, 1);
    EXPECT_EQ(big.dump(8, 1, 9, 23),
              ".........\n"
              "....1....\n"
              "...1.1...\n"
              "..1...1..\n"
              "..1...1..\n"
              "..1...1..\n"
              ".1.....1.\n"
              ".1.....1.\n"
              ".1.....1.\n"
              ".1.....1.\n"
              ".1.....1.\n"
              ".1.....1.\n"
              ".1.....1.\n"
              ".1.....1.\n"
              ".1.....1.\n"
              ".1.....1.\n"
              ".1.....1.\n"
              "..1...1..\n"
              "..1...1..\n"
              "..1...1..\n"
              "...1.1...\n"
              "....1....\n"
              ".........");
    big.clear(0);
    Painter::ellipse(big, 12, 12, 7, 3, 1);
    EXPECT_EQ(big.dump(4, 8, 17, 9),
              ".................\n"
              ".....1111111.....\n"
              "..111.......111..\n"
              ".1.............1.\n"
              ".1.............1.\n"
              ".1.............1.\n"
              "..111.......111..\n"
              ".....1111111.....\n"
              ".................");
}

TEST_F(PainterTest, DegenerateEllipses) {
    // With ry 0 only the centre is drawn, while rx 0 with ry 2 gives the column from y 3 to 7.
    Painter::ellipse(fb, 5, 5, 3, 0, 1);
    EXPECT_EQ(fb.countNonZero(), 1);
    EXPECT_EQ(fb.at(5, 5), 1);
    fb.clear(0);
    Painter::ellipse(fb, 5, 5, 0, 2, 1);
    EXPECT_EQ(fb.dump(4, 2, 3, 7), "...\n.1.\n.1.\n.1.\n.1.\n.1.\n...");
    fb.clear(0);
    Painter::ellipse(fb, 5, 5, 3, -2, 1);  // nothing to draw, and no endless loop
    EXPECT_EQ(fb.countNonZero(), 0);
}

TEST_F(PainterTest, ShapeIsCentredAndTruncated) {
    Painter::shape(fb, vek::types::Shape::RECT(5.0, 4.0, 4.0, 2.0), 1);
    EXPECT_EQ(fb.dump(2, 2, 7, 5), ".......\n.11111.\n.1...1.\n.11111.\n.......");
    fb.clear(0);
    Painter::shape(fb, vek::types::Shape::RECT(1.4, 1.4, 3.0, 3.0), 1);  // corner int(-0.1) = 0, not -1
    EXPECT_EQ(fb.dump(0, 0, 5, 5), "1111.\n1..1.\n1..1.\n1111.\n.....");
    fb.clear(0);
    // The centre truncates to (10, 5) and the radius 0.9 to 0, which leaves one pixel.
    Painter::shape(fb, vek::types::Shape::CIRCLE(10.9, 5.9, 0.9), 2);
    EXPECT_EQ(fb.at(10, 5), 2);
    EXPECT_EQ(fb.countNonZero(), 1);
}

TEST_F(PainterTest, EveryPixelGoesThroughSetIndex) {
    fb.wrap = true;
    // The line covers x -2, -1 and 0 but not its end at 1. With wrap on, -2 and -1 land at 14 and
    // 15.
    Painter::line(fb, -2, 0, 1, 0, 3);
    EXPECT_EQ(fb.dump(0, 0, 16, 1), "3.............33");
}

}  // namespace
