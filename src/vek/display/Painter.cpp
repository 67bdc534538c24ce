#include "vek/display/Painter.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "vek/geom/Rect.hpp"
#include "vek/tools/Numbers.hpp"

namespace vek::display {

namespace {
using i64 = std::int64_t;

int toInt(i64 v) {
    return static_cast<int>(std::clamp<i64>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void plot(FrameBuffer& fb, int cx, int cy, double x, double y, int index, const std::optional<int>& fill) {
    using tools::truncToInt;
    if (!fill) {
        fb.setIndex(truncToInt(cx + x), truncToInt(cy + y), index);
        fb.setIndex(truncToInt(cx - x), truncToInt(cy + y), index);
        fb.setIndex(truncToInt(cx + x), truncToInt(cy - y), index);
        fb.setIndex(truncToInt(cx - x), truncToInt(cy - y), index);
        return;
    }
    const int from = truncToInt(cx - x), to = truncToInt(cx + x);
    const int below = truncToInt(cy + y), above = truncToInt(cy - y);
    for (i64 i = from; i <= to; ++i) {
        const int c = (i == from || i == to) ? index : *fill;
        fb.setIndex(static_cast<int>(i), below, c);
        fb.setIndex(static_cast<int>(i), above, c);
    }
}
}  // namespace

void Painter::line(FrameBuffer& fb, int x0, int y0, int x1, int y1, int index) {
    const i64 dx = std::llabs(static_cast<i64>(x1) - x0), dy = std::llabs(static_cast<i64>(y1) - y0);
    if (dx == 0 && dy == 0) return;
    const int sx = x1 > x0 ? 1 : -1, sy = y1 > y0 ? 1 : -1;
    double err = 0.0;
    i64 x = x0, y = y0;
    // The walk reaches (x1, y1) after exactly max(dx, dy) steps of the major axis; counting the steps
    // keeps a rounding drift of the error term from walking past the end forever.
    const i64 steps = std::max(dx, dy);
    const double slope =
        dx > dy ? static_cast<double>(dy) / static_cast<double>(dx) : static_cast<double>(dx) / static_cast<double>(dy);
    for (i64 n = 0; n < steps; ++n) {
        fb.setIndex(toInt(x), toInt(y), index);
        if (dx > dy) {
            x += sx;
            err += slope;
            if (err > 0.5) {
                y += sy;
                err -= 1;
            }
        } else {
            y += sy;
            err += slope;
            if (err > 0.5) {
                x += sx;
                err -= 1;
            }
        }
    }
}

void Painter::rect(FrameBuffer& fb, int x, int y, int w, int h, int index, std::optional<int> fill) {
    if (!geom::Rect::intersect(x, y, w, h, 0, 0, fb.width(), fb.height())) return;
    const i64 x2 = static_cast<i64>(x) + w, y2 = static_cast<i64>(y) + h;
    const int left = toInt(std::min<i64>(x, x2)), right = toInt(std::max<i64>(x, x2));
    const int top = toInt(std::min<i64>(y, y2)), bottom = toInt(std::max<i64>(y, y2));
    for (i64 row = top; row <= bottom; ++row) {
        const bool edgeRow = row == top || row == bottom;
        for (i64 col = left; col <= right; ++col) {
            if (edgeRow || col == left || col == right) {
                fb.setIndex(static_cast<int>(col), static_cast<int>(row), index);
            } else if (fill) {
                fb.setIndex(static_cast<int>(col), static_cast<int>(row), *fill);
            } else {
                // Without a fill the inside is left alone: jump to the right edge.
                col = right - 1;
            }
        }
    }
}

void Painter::circle(FrameBuffer& fb, int cx, int cy, int r, int index, std::optional<int> fill) {
    ellipse(fb, cx, cy, r, r, index, fill);
}

void Painter::ellipse(FrameBuffer& fb, int cx, int cy, int rx, int ry, int index, std::optional<int> fill) {
    // The whole-number terms in doubles: exact for any radius a screen can show, and unlike 32-bit
    // integers they cannot overflow for large ones.
    const double R = rx, S = ry;
    const double A = R * R, B = S * S;
    double x = 0, y = S;
    double dx = 2 * B * x, dy = 2 * A * y;
    double p = S * (S - A) + 0.25 * R * R;
    while (dy > dx) {
        plot(fb, cx, cy, x, y, index, fill);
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
        plot(fb, cx, cy, x, y, index, fill);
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
