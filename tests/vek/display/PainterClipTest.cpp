// The painter clips each shape to what can land on the buffer before it loops: the same calls, in the
// same order, as a walk over the whole shape, and no work spent on pixels that land nowhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <tuple>
#include <vector>

#include "support/CallFrameBuffer.hpp"
#include "support/DrawReference.hpp"
#include "vek/display/Painter.hpp"

using support::CallFrameBuffer;
using vek::display::Painter;

namespace {

struct Scroll {
    int x, y;
};

// None, a small one, ones that put the buffer across the ends of the int range on each axis, and one that
// puts it at the bottom of the range.
const Scroll kScrolls[] = {
    {0, 0}, {5, -3}, {INT_MIN + 4, 0}, {0, -INT_MAX + 4}, {-INT_MAX + 3, INT_MIN + 7}, {INT_MIN, INT_MIN}};

// The same calls and bytes as the walk, and nothing handed over that lands nowhere.
void expectSame(const CallFrameBuffer& got, const CallFrameBuffer& want) {
    EXPECT_EQ(got.calls, want.calls);
    EXPECT_TRUE(std::ranges::equal(got.indecies(), want.indecies()));
    EXPECT_EQ(got.dropped(), 0u);
}

// The clipped drawing goes to got, the whole walk to want, both scrolled alike.
struct Pair {
    CallFrameBuffer got{16, 12}, want{16, 12};
    explicit Pair(Scroll s) {
        got.scrollX = want.scrollX = s.x;
        got.scrollY = want.scrollY = s.y;
    }
};
}  // namespace

struct RectCase {
    int x, y, w, h;
};

// Inside, across each edge and corner, outside each side, negative sizes, and boxes at the ends of the
// int range, small enough for the whole-box walk.
const RectCase kSmallRects[] = {
    {3, 2, 5, 4},       {-3, 2, 6, 4},          {12, 3, 9, 2},       {4, -2, 3, 5},
    {4, 9, 3, 6},       {-4, -3, 25, 20},       {-9, 2, 5, 3},       {17, 2, 5, 3},
    {3, -9, 4, 5},      {3, 13, 4, 5},          {8, 6, -6, -5},      {20, 14, -30, -20},
    {-5, -5, 5, 5},     {2, 2, 0, 0},           {0, 0, 15, 11},      {INT_MAX - 6, 1, 9, 4},
    {INT_MIN, 2, 7, 3}, {1, INT_MAX - 3, 4, 8}, {2, INT_MIN, 3, -4}, {INT_MIN + 3, INT_MAX - 4, -5, 9},
};

TEST(PainterClip, RectMatchesTheWholeBoxWalk) {
    for (const Scroll s : kScrolls) {
        for (const RectCase& c : kSmallRects) {
            for (const std::optional<int> fill : {std::optional<int>{}, std::optional<int>{4}}) {
                Pair b(s);
                auto& got = b.got;
                auto& want = b.want;
                Painter::rect(got, c.x, c.y, c.w, c.h, 7, fill);
                support::reference::rect(want, c.x, c.y, c.w, c.h, 7, fill);
                SCOPED_TRACE(testing::Message() << "rect " << c.x << "," << c.y << " " << c.w << "x" << c.h
                                                << " scroll " << s.x << "," << s.y << (fill ? " filled" : ""));
                expectSame(got, want);
            }
        }
    }
}

// Boxes far too big to walk: the pixels and their order worked out pixel by pixel of the buffer. The
// drawing point behind a buffer pixel is the one int that scrolls onto it; the box writes it once, and
// the whole-box walk writes row after row, left to right, in drawing coordinates.
TEST(PainterClip, HugeRectsDrawWhatTheirCornersSay) {
    struct Huge {
        std::int64_t x, y, w, h;
    };
    const Huge cases[] = {
        {INT_MIN, INT_MIN, INT_MAX, INT_MAX},
        {-2000000000, 3, 2000000010, 5},
        {5, -2000000000, 3, 2000000004},
        {INT_MAX, INT_MAX, INT_MIN, INT_MIN},
        {-16000003, 4, 16000018, 10},
        {-3, -1, 4000000000LL, 5},
        {INT_MIN - 5LL, -5, 20, 30},
        {7, 2, -5000000000LL, 6},
        {-(1LL << 40), 1, 1LL << 41, 4},
        {INT_MIN, INT_MIN, 4294967295LL, 4294967295LL},  // the whole int range, across both ends
        {INT_MIN - 9LL, INT_MAX + 9LL, 4294967313LL, -4294967313LL},
    };
    for (const Scroll s : kScrolls) {
        for (const Huge& c : cases) {
            for (const std::optional<int> fill : {std::optional<int>{}, std::optional<int>{4}}) {
                Pair b(s);
                auto& got = b.got;
                auto& want = b.want;
                Painter::rect(got, c.x, c.y, c.w, c.h, 7, fill);
                SCOPED_TRACE(testing::Message() << "rect " << c.x << "," << c.y << " " << c.w << "x" << c.h
                                                << " scroll " << s.x << "," << s.y << (fill ? " filled" : ""));
                auto clamp = [](std::int64_t v) { return std::clamp<std::int64_t>(v, INT_MIN, INT_MAX); };
                const std::int64_t left = clamp(std::min(c.x, c.x + c.w)), right = clamp(std::max(c.x, c.x + c.w));
                const std::int64_t top = clamp(std::min(c.y, c.y + c.h)), bottom = clamp(std::max(c.y, c.y + c.h));
                std::vector<std::tuple<int, int, int, int, int>> expected;  // row, col, px, py, index
                if (vek::geom::Rect::intersect(double(c.x), double(c.y), double(c.w), double(c.h), 0, 0, 16, 12)) {
                    for (int py = 0; py < 12; ++py) {
                        for (int px = 0; px < 16; ++px) {
                            const int col = static_cast<int>(static_cast<unsigned>(px) - static_cast<unsigned>(s.x));
                            const int row = static_cast<int>(static_cast<unsigned>(py) - static_cast<unsigned>(s.y));
                            if (col < left || col > right || row < top || row > bottom) continue;
                            const bool edge = row == top || row == bottom || col == left || col == right;
                            if (edge || fill) expected.emplace_back(row, col, px, py, edge ? 7 : *fill);
                        }
                    }
                }
                std::sort(expected.begin(), expected.end());
                for (const auto& [row, col, px, py, index] : expected) want.setIndex(col, row, index);
                ASSERT_EQ(want.calls.size(), expected.size());
                expectSame(got, want);
                EXPECT_EQ(got.dropped(), 0u) << "nothing is walked that lands nowhere";
            }
        }
    }
}

TEST(PainterClip, LinesMatchTheWholeWalk) {
    struct LineCase {
        int x0, y0, x1, y1;
    };
    // Short and long, every octant, slopes that a double holds exactly and ones it rounds, endpoints far
    // off the buffer on either side, and lines at the ends of the int range.
    const LineCase cases[] = {
        {1, 1, 14, 9},
        {14, 9, 1, 1},
        {-5, 3, 30, 7},
        {30, 7, -5, 3},
        {3, -20, 9, 40},
        {9, 40, 3, -20},
        {-300000, 5, 300000, 5},
        {7, -400000, 7, 400000},
        {-500000, -500000, 500000, 500000},
        {-500000, -250000, 500000, 250003},
        {2, 2, 1048578, 349527},
        {-700000, 4, 700000, 9},
        {5, 5, 5, 5},
        {0, 0, 2, 1},
        {-1000000, 1, 900001, 700003},
        {6, 1000000, 9, -1000000},
        {INT_MAX - 20, 3, INT_MAX, 9},
        {INT_MIN, 2, INT_MIN + 30, 8},
        {4, INT_MAX - 9, 11, INT_MAX},
        {INT_MIN + 3, INT_MAX - 40, INT_MIN + 60, INT_MAX},
        {-40, 3, 1500, 9},
        {20, -50, 25, 3000},
        {2100, 11, -7, 2},
    };
    for (const Scroll s : kScrolls) {
        for (const LineCase& c : cases) {
            Pair b(s);
            auto& got = b.got;
            auto& want = b.want;
            Painter::line(got, c.x0, c.y0, c.x1, c.y1, 7);
            support::reference::line(want, c.x0, c.y0, c.x1, c.y1, 7);
            SCOPED_TRACE(testing::Message() << "line " << c.x0 << "," << c.y0 << " -> " << c.x1 << "," << c.y1
                                            << " scroll " << s.x << "," << s.y);
            expectSame(got, want);
        }
    }
}

TEST(PainterClip, EllipsesMatchTheWholeWalk) {
    struct EllipseCase {
        int cx, cy, rx, ry;
    };
    const EllipseCase cases[] = {
        {8, 6, 4, 4},       {8, 6, 0, 0},      {0, 0, 5, 3},           {15, 11, 3, 7},
        {-3, 6, 5, 5},      {19, 6, 5, 5},     {8, -4, 6, 6},          {8, 15, 6, 6},
        {-20, -20, 4, 4},   {8, 6, 300, 200},  {8, 6, 3, 400},         {8, 6, 500, 2},
        {-250, 6, 255, 9},  {8, 260, 30, 255}, {INT_MAX - 2, 5, 6, 4}, {INT_MIN + 1, INT_MAX - 1, 5, 5},
        {3, INT_MIN, 4, 6},
    };
    for (const Scroll s : kScrolls) {
        for (const EllipseCase& c : cases) {
            for (const std::optional<int> fill : {std::optional<int>{}, std::optional<int>{4}}) {
                Pair b(s);
                auto& got = b.got;
                auto& want = b.want;
                Painter::ellipse(got, c.cx, c.cy, c.rx, c.ry, 7, fill);
                support::reference::ellipse(want, c.cx, c.cy, c.rx, c.ry, 7, fill);
                SCOPED_TRACE(testing::Message() << "ellipse " << c.cx << "," << c.cy << " " << c.rx << "x" << c.ry
                                                << " scroll " << s.x << "," << s.y << (fill ? " filled" : ""));
                expectSame(got, want);
            }
        }
    }
}

// What a shape costs is what lands: far endpoints and huge radii add no pixel visits.
TEST(PainterClip, OffBufferPartsOfAShapeAreNotVisited) {
    struct Shape {
        const char* what;
        void (*draw)(CallFrameBuffer&);
    };
    const Shape shapes[] = {
        {"the box of a 2 M-letter word",
         [](CallFrameBuffer& fb) { Painter::rect(fb, -16000000, 100, 16000250, 10, 6, 1); }},
        {"an outline whose top edge crosses the screen",
         [](CallFrameBuffer& fb) { Painter::rect(fb, -9000000, 50, 18000000, 18000000, 6); }},
        {"a far endpoint", [](CallFrameBuffer& fb) { Painter::line(fb, 10, 20, INT_MAX, 20, 7); }},
        {"both endpoints far", [](CallFrameBuffer& fb) { Painter::line(fb, 40, INT_MIN, 40, INT_MAX, 7); }},
        {"a slope of 1/2 from far away",
         [](CallFrameBuffer& fb) { Painter::line(fb, -(1 << 30), -(1 << 29), 1 << 30, 1 << 29, 7); }},
        {"a filled circle round the screen", [](CallFrameBuffer& fb) { Painter::circle(fb, 128, 120, 100000, 7, 4); }},
        {"a circle whose top crosses the screen",
         [](CallFrameBuffer& fb) { Painter::circle(fb, 128, 100120, 100000, 7); }},
        {"a line coming onto it from above, its columns there first",
         [](CallFrameBuffer& fb) { Painter::line(fb, -1000, -500, 1000, 300, 7); }},
        {"a far line crossing it", [](CallFrameBuffer& fb) { Painter::line(fb, -(1 << 30), -7, 1 << 30, 300, 7); }},
        {"a tall ellipse through it", [](CallFrameBuffer& fb) { Painter::ellipse(fb, 128, 120, 50, 100000, 7, 4); }},
    };
    for (const Shape& s : shapes) {
        CallFrameBuffer fb(256, 240);
        s.draw(fb);
        EXPECT_EQ(fb.dropped(), 0u) << s.what;
        EXPECT_LE(fb.calls.size(), 2u * 256 * 240) << s.what;
        EXPECT_FALSE(fb.calls.empty()) << s.what;
    }
}

// Lines over the whole int range, whose kept steps fall in both kept runs of an axis when the scroll puts
// the buffer across the ends of the range: the diagonals step both axes at once. Too long to walk, so the
// pixels and their order are worked out pixel by pixel of the buffer.
TEST(PainterClip, LinesAcrossBothKeptRunsDrawEachRunInTurn) {
    struct Full {
        const char* what;
        int x0, y0, x1, y1;
    };
    const Full cases[] = {
        {"falling to the right", INT_MIN, INT_MIN, INT_MAX, INT_MAX},
        {"rising to the left", INT_MAX, INT_MAX, INT_MIN, INT_MIN},
        {"rising to the right", INT_MIN, INT_MAX, INT_MAX, INT_MIN},
        {"falling to the left", INT_MAX, INT_MIN, INT_MIN, INT_MAX},
        {"down", 3, INT_MIN, 3, INT_MAX},
        {"up", INT_MAX - 1, INT_MAX, INT_MAX - 1, INT_MIN},
        {"right", INT_MIN, INT_MIN + 2, INT_MAX, INT_MIN + 2},
        {"left", INT_MAX, 5, INT_MIN, 5},
    };
    for (const Scroll s : kScrolls) {
        for (const Full& c : cases) {
            Pair b(s);
            Painter::line(b.got, c.x0, c.y0, c.x1, c.y1, 7);
            SCOPED_TRACE(testing::Message() << c.what << " scroll " << s.x << "," << s.y);
            const std::int64_t dx = std::int64_t{c.x1} - c.x0, dy = std::int64_t{c.y1} - c.y0;
            const std::int64_t steps = std::max(std::llabs(dx), std::llabs(dy));
            std::vector<std::tuple<std::int64_t, int, int>> expected;  // step, col, row
            for (int py = 0; py < 12; ++py) {
                for (int px = 0; px < 16; ++px) {
                    const int col = static_cast<int>(static_cast<unsigned>(px) - static_cast<unsigned>(s.x));
                    const int row = static_cast<int>(static_cast<unsigned>(py) - static_cast<unsigned>(s.y));
                    // Slopes of 0 and 1 only: the step is the distance along the axis that moves.
                    const std::int64_t nx = dx == 0 ? -1 : (std::int64_t{col} - c.x0) * (dx > 0 ? 1 : -1);
                    const std::int64_t ny = dy == 0 ? -1 : (std::int64_t{row} - c.y0) * (dy > 0 ? 1 : -1);
                    const std::int64_t n = std::max(nx, ny);
                    const bool onX = dx == 0 ? col == c.x0 : nx == n, onY = dy == 0 ? row == c.y0 : ny == n;
                    if (onX && onY && n >= 0 && n < steps) expected.emplace_back(n, col, row);
                }
            }
            std::sort(expected.begin(), expected.end());
            for (const auto& [n, col, row] : expected) b.want.setIndex(col, row, 7);
            ASSERT_EQ(b.want.calls.size(), expected.size());
            expectSame(b.got, b.want);
        }
    }
}
