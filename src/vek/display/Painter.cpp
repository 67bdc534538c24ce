#include "vek/display/Painter.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <numeric>

#include "vek/display/Walk.hpp"
#include "vek/tools/Numbers.hpp"
#include "vek/tools/WideInts.hpp"

namespace vek::display {

namespace {
using Runs = FrameBuffer::Runs;
using tools::i128;
using tools::i64;
using tools::isInt;
using tools::kIntMax;
using tools::kIntMin;

int toInt(i128 v) { return static_cast<int>(v < kIntMin ? kIntMin : v > kIntMax ? kIntMax : static_cast<i64>(v)); }

void plot(FrameBuffer& fb, const Runs& cols, const Runs& rows, int cx, int cy, double x, double y, int index,
          const std::optional<int>& fill) {
    using tools::truncToInt;
    if (!fill) {
        const int right = truncToInt(cx + x), left = truncToInt(cx - x);
        const int below = truncToInt(cy + y), above = truncToInt(cy - y);
        const bool rightKept = cols.contains(right), leftKept = cols.contains(left);
        if (rows.contains(below)) {
            if (rightKept) fb.setIndex(right, below, index);
            if (leftKept) fb.setIndex(left, below, index);
        }
        if (rows.contains(above)) {
            if (rightKept) fb.setIndex(right, above, index);
            if (leftKept) fb.setIndex(left, above, index);
        }
        return;
    }
    const int from = truncToInt(cx - x), to = truncToInt(cx + x);
    const int below = truncToInt(cy + y), above = truncToInt(cy - y);
    const bool belowKept = rows.contains(below), aboveKept = rows.contains(above);
    if (!belowKept && !aboveKept) return;
    // Only the span's columns that land; each still gets its pixel below, then above.
    const Runs span = cols.within(from, to);
    for (int k = 0; k < span.count; ++k) {
        for (i64 i = span.from[k]; i <= span.to[k]; ++i) {
            const int c = (i == from || i == to) ? index : *fill;
            if (belowKept) fb.setIndex(static_cast<int>(i), below, c);
            if (aboveKept) fb.setIndex(static_cast<int>(i), above, c);
        }
    }
}

// Whether every pixel of the box [x0, x1] x [y0, y1] lands: both corners do and the box is narrower than
// the buffer, so no coordinate between them wraps round past the buffer.
bool boxLands(const FrameBuffer& fb, i64 x0, i64 y0, i64 x1, i64 y1) {
    if (!isInt(x0) || !isInt(y0) || !isInt(x1) || !isInt(y1)) return false;
    if (x1 - x0 >= fb.width() || y1 - y0 >= fb.height()) return false;
    return fb.lands(static_cast<int>(x0), static_cast<int>(y0)) && fb.lands(static_cast<int>(x1), static_cast<int>(y1));
}

// Steps up to which a line that does not wholly land is walked whole, each pixel tested as setIndex would
// test it: cheaper than clipping for the short lines a frame draws, and still a bounded cost.
constexpr i64 kWalkWhole = 1024;

// A line's walk over every step: major coordinate a, minor b. Test leaves out the pixels that land nowhere.
template <bool XMajor, bool Test>
void lineWhole(FrameBuffer& fb, int a, int b, int sa, int sb, i64 steps, double slope, int index) {
    double err = 0.0;
    for (i64 n = 0; n < steps; ++n) {
        const int x = XMajor ? a : b, y = XMajor ? b : a;
        if (!Test || fb.lands(x, y)) fb.setIndex(x, y, index);
        a += sa;
        err += slope;
        if (err > 0.5) {
            b += sb;
            err -= 1;
        }
    }
}

// The midpoint walk over a quarter of the ellipse, handing each (x, y) to visit until it returns false.
template <class Visit>
void walkEllipse(int rx, int ry, Visit&& visit) {
    // The whole-number terms in doubles: exact for any radius a screen can show, and unlike 32-bit
    // integers they cannot overflow for large ones.
    const double R = rx, S = ry;
    const double A = R * R, B = S * S;
    double x = 0, y = S;
    double dx = 2 * B * x, dy = 2 * A * y;
    double p = S * (S - A) + 0.25 * R * R;
    while (dy > dx) {
        if (!visit(x, y)) return;
        if (p < 0) {
            x += 1;
            dx += 2 * B;
            p += dx + B;
        } else {
            x += 1;
            y -= 1;
            dx += 2 * B;
            dy -= 2 * A;
            p += dx - dy + B;
        }
    }
    double q = B * (x + 0.5) * (x + 0.5) + A * (y - 1) * (y - 1) - S * A * S;
    while (y >= 0) {
        if (!visit(x, y)) return;
        if (q > 0) {
            y -= 1;
            dy -= 2 * A;
            q += A - dy;
        } else {
            y -= 1;
            x += 1;
            dx += 2 * B;
            dy -= 2 * A;
            q += dx - dy + A;
        }
    }
}

// The whole walk of an ellipse whose every point lands: nothing to clip. Out of line, so that the
// clipping path's state stays out of this loop's registers.
[[gnu::noinline]] void ellipseAll(FrameBuffer& fb, int cx, int cy, int rx, int ry, int index,
                                  const std::optional<int>& fill) {
    using tools::truncToInt;
    if (!fill) {
        walkEllipse(rx, ry, [&](double x, double y) {
            const int right = truncToInt(cx + x), left = truncToInt(cx - x);
            const int below = truncToInt(cy + y), above = truncToInt(cy - y);
            fb.setIndex(right, below, index);
            fb.setIndex(left, below, index);
            fb.setIndex(right, above, index);
            fb.setIndex(left, above, index);
            return true;
        });
        return;
    }
    const int inside = *fill;
    walkEllipse(rx, ry, [&](double x, double y) {
        const int left = truncToInt(cx - x), right = truncToInt(cx + x);
        const int below = truncToInt(cy + y), above = truncToInt(cy - y);
        for (i64 i = left; i <= right; ++i) {
            const int c = (i == left || i == right) ? index : inside;
            fb.setIndex(static_cast<int>(i), below, c);
            fb.setIndex(static_cast<int>(i), above, c);
        }
        return true;
    });
}

// A long line, clipped: only the steps that land on the major axis are taken, and the walk stops once the
// minor axis is past the buffer.
[[gnu::noinline]] void lineClipped(FrameBuffer& fb, bool xMajor, int a0, int b0, int sa, int sb, i64 steps, i64 minor,
                                   double slope, int index) {
    const Runs aKept = xMajor ? fb.keptColumns() : fb.keptRows();
    const Runs bKept = xMajor ? fb.keptRows() : fb.keptColumns();
    if (bKept.count == 0) return;
    const Walk::Steps parts = Walk{a0, sa, 1, steps}.landing(aKept);

    // When minor / steps is p / q with q a power of two, every error term is a multiple of 1 / q that a
    // double holds exactly, so the walk equals the exact one and can jump: after n steps the minor axis
    // has moved ceil(n p / q - 1/2) times. Any other slope rounds, and only stepping reproduces it.
    // Worked out at the first long jump: a short one is cheaper stepped.
    constexpr i64 kShortJump = 64;
    i64 p = 0, q = 0;
    bool exact = false, known = false;
    i64 n = 0, m = 0;
    double err = 0.0;
    auto advance = [&](i64 to) {
        if (!known && to - n > kShortJump) {
            const i64 g = std::gcd(minor, steps);
            p = minor / g;
            q = steps / g;
            exact = (q & (q - 1)) == 0 && q <= (i64{1} << 50);
            known = true;
        }
        if (exact && to - n > kShortJump) {
            const i128 np = static_cast<i128>(to) * p;
            const i64 whole = static_cast<i64>(np / q), rest = static_cast<i64>(np % q);
            const bool up = 2 * rest > q;
            m = whole + (up ? 1 : 0);
            err = static_cast<double>(up ? rest - q : rest) / static_cast<double>(q);
            n = to;
            return;
        }
        for (; n < to; ++n) {
            err += slope;
            if (err > 0.5) {
                ++m;
                err -= 1;
            }
        }
    };
    // The minor coordinate only moves one way: once it is past every kept line, nothing more lands.
    const i64 bEnd = sb > 0 ? bKept.to[bKept.count - 1] : bKept.from[0];
    for (int k = 0; k < parts.count; ++k) {
        advance(parts.from[k]);
        for (; n <= parts.to[k]; ++n) {
            const int b = toInt(static_cast<i128>(b0) + static_cast<i128>(sb) * m);
            if (sb > 0 ? b > bEnd : b < bEnd) return;
            if (bKept.contains(b)) {
                const int a = static_cast<int>(a0 + sa * n);
                xMajor ? fb.setIndex(a, b, index) : fb.setIndex(b, a, index);
            }
            err += slope;
            if (err > 0.5) {
                ++m;
                err -= 1;
            }
        }
    }
}

// An ellipse across the buffer's edges: only the points and span pixels that land.
[[gnu::noinline]] void ellipseClipped(FrameBuffer& fb, int cx, int cy, int rx, int ry, int index,
                                      const std::optional<int>& fill) {
    const Runs cols = fb.keptColumns(), rows = fb.keptRows();
    if (cols.count == 0 || rows.count == 0) return;
    // An outline's columns only move outwards: once both sides are past the kept columns, nothing more lands.
    const i64 leftmost = cols.from[0], rightmost = cols.to[cols.count - 1];
    walkEllipse(rx, ry, [&](double x, double y) {
        if (!fill && tools::truncToInt(cx + x) > rightmost && tools::truncToInt(cx - x) < leftmost) return false;
        plot(fb, cols, rows, cx, cy, x, y, index, fill);
        return true;
    });
}
}  // namespace

void Painter::line(FrameBuffer& fb, int x0, int y0, int x1, int y1, int index) {
    const i64 dx = std::llabs(static_cast<i64>(x1) - x0), dy = std::llabs(static_cast<i64>(y1) - y0);
    if (dx == 0 && dy == 0) return;
    const int sx = x1 > x0 ? 1 : -1, sy = y1 > y0 ? 1 : -1;
    // The walk reaches (x1, y1) after exactly max(dx, dy) steps of the major axis; counting the steps
    // keeps a rounding drift of the error term from walking past the end forever.
    const bool xMajor = dx > dy;
    const i64 steps = std::max(dx, dy), minor = std::min(dx, dy);
    const double slope = static_cast<double>(minor) / static_cast<double>(steps);
    // Major coordinate a0 + sa * n at step n, minor b0 + sb * m after m steps of the minor axis.
    const int a0 = xMajor ? x0 : y0, b0 = xMajor ? y0 : x0;
    const int sa = xMajor ? sx : sy, sb = xMajor ? sy : sx;
    if (boxLands(fb, std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1))) {
        xMajor ? lineWhole<true, false>(fb, a0, b0, sa, sb, steps, slope, index)
               : lineWhole<false, false>(fb, a0, b0, sa, sb, steps, slope, index);
    } else if (steps <= kWalkWhole) {
        xMajor ? lineWhole<true, true>(fb, a0, b0, sa, sb, steps, slope, index)
               : lineWhole<false, true>(fb, a0, b0, sa, sb, steps, slope, index);
    } else {
        lineClipped(fb, xMajor, a0, b0, sa, sb, steps, minor, slope, index);
    }
}

void Painter::rect(FrameBuffer& fb, i64 x, i64 y, i64 w, i64 h, int index, std::optional<int> fill) {
    // Rect::intersect(x, y, w, h, 0, 0, width, height) with both sides doubled: exact in integers for any box.
    auto overlaps = [](i128 at, i128 size, i128 screen) {
        const i128 d = 2 * at + size - screen;
        return screen + size > (d < 0 ? -d : d);
    };
    if (!overlaps(x, w, fb.width()) || !overlaps(y, h, fb.height())) return;
    const i128 x2 = static_cast<i128>(x) + w, y2 = static_cast<i128>(y) + h;
    const i64 left = toInt(std::min<i128>(x, x2)), right = toInt(std::max<i128>(x, x2));
    const i64 top = toInt(std::min<i128>(y, y2)), bottom = toInt(std::max<i128>(y, y2));
    const Runs rows = fb.keptRows().within(top, bottom), cols = fb.keptColumns().within(left, right);
    const bool leftKept = cols.contains(left), rightKept = right != left && cols.contains(right);
    for (int r = 0; r < rows.count; ++r) {
        for (i64 row = rows.from[r]; row <= rows.to[r]; ++row) {
            const bool edgeRow = row == top || row == bottom;
            if (!edgeRow && !fill) {
                // Without a fill the inside is left alone: only the two edge columns.
                if (leftKept) fb.setIndex(static_cast<int>(left), static_cast<int>(row), index);
                if (rightKept) fb.setIndex(static_cast<int>(right), static_cast<int>(row), index);
                continue;
            }
            for (int c = 0; c < cols.count; ++c) {
                for (i64 col = cols.from[c]; col <= cols.to[c]; ++col) {
                    const bool edge = edgeRow || col == left || col == right;
                    fb.setIndex(static_cast<int>(col), static_cast<int>(row), edge ? index : *fill);
                }
            }
        }
    }
}

void Painter::circle(FrameBuffer& fb, int cx, int cy, int r, int index, std::optional<int> fill) {
    ellipse(fb, cx, cy, r, r, index, fill);
}

void Painter::ellipse(FrameBuffer& fb, int cx, int cy, int rx, int ry, int index, std::optional<int> fill) {
    // One more than the radius around the centre: the walk's points never reach past it.
    const i64 ax = std::llabs(rx) + 1, ay = std::llabs(ry) + 1;
    if (boxLands(fb, i64{cx} - ax, i64{cy} - ay, i64{cx} + ax, i64{cy} + ay)) {
        ellipseAll(fb, cx, cy, rx, ry, index, fill);
    } else {
        ellipseClipped(fb, cx, cy, rx, ry, index, fill);
    }
}

void Painter::shape(FrameBuffer& fb, const types::Shape& s, int index, std::optional<int> fill) {
    using tools::truncToInt;
    if (s.kind == types::Shape::Kind::CIRCLE) {
        const int r = truncToInt(s.radius);
        ellipse(fb, truncToInt(s.x), truncToInt(s.y), r, r, index, fill);
    } else {
        rect(fb, truncToInt(s.x - s.width * 0.5), truncToInt(s.y - s.height * 0.5), truncToInt(s.width),
             truncToInt(s.height), index, fill);
    }
}

}  // namespace vek::display
