/*
 * Each primitive does its arithmetic in 64-bit integers or doubles, so coordinates near the int
 * limits cannot wrap, and writes every pixel through FrameBuffer::setIndex, leaving bounds to the
 * buffer. toInt clamps a wide value back into int range and isInt tells whether it fits. rect and
 * ellipse take an optional fill index for the inside, and text moves a pen one tile per code unit.
 */
#pragma once
// Drawing walked over the whole shape, pixel by pixel and letter by letter, with nothing clipped first:
// what the clipped primitives must match call for call wherever it finishes in reasonable time.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string_view>

#include "vek/display/FrameBuffer.hpp"
#include "vek/geom/Rect.hpp"
#include "vek/text/Font.hpp"
#include "vek/tiles/Tile.hpp"
#include "vek/tools/Numbers.hpp"

namespace support::reference {

using i64 = std::int64_t;

inline int toInt(i64 v) {
    // Saturates rather than wraps: 3,000,000,000 becomes 2,147,483,647.
    return static_cast<int>(std::clamp<i64>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

inline bool isInt(i64 v) { return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max(); }

inline void rect(vek::display::FrameBuffer& fb, int x, int y, int w, int h, int index, std::optional<int> fill) {
    // Skips the walk when Rect::intersect reports no overlap with the buffer.
    if (!vek::geom::Rect::intersect(x, y, w, h, 0, 0, fb.width(), fb.height())) return;
    // Edges are computed in 64 bits and sorted, so a negative width or height draws the same box
    // as its positive mirror. The box spans w + 1 columns: x = 2, w = 3 gives columns 2 through 5.
    const i64 x2 = static_cast<i64>(x) + w, y2 = static_cast<i64>(y) + h;
    const int left = toInt(std::min<i64>(x, x2)), right = toInt(std::max<i64>(x, x2));
    const int top = toInt(std::min<i64>(y, y2)), bottom = toInt(std::max<i64>(y, y2));
    for (i64 row = top; row <= bottom; ++row) {
        for (i64 col = left; col <= right; ++col) {
            // Border pixels take index; inside pixels take fill only when one is given, and are
            // otherwise left as they were.
            if (row == top || row == bottom || col == left || col == right) {
                fb.setIndex(static_cast<int>(col), static_cast<int>(row), index);
            } else if (fill) {
                fb.setIndex(static_cast<int>(col), static_cast<int>(row), *fill);
            }
        }
    }
}

inline void line(vek::display::FrameBuffer& fb, int x0, int y0, int x1, int y1, int index) {
    const i64 dx = std::llabs(static_cast<i64>(x1) - x0), dy = std::llabs(static_cast<i64>(y1) - y0);
    // A zero-length line draws nothing, not even its start point.
    if (dx == 0 && dy == 0) return;
    const int sx = x1 > x0 ? 1 : -1, sy = y1 > y0 ? 1 : -1;
    double err = 0.0;
    i64 x = x0, y = y0;
    // Plots max(dx, dy) points from (x0, y0) and never the end point. (0,0) to (3,1) plots (0,0),
    // (1,0) and (2,1), because err reaches 2/3 on the second step.
    const i64 steps = std::max(dx, dy);
    for (i64 n = 0; n < steps; ++n) {
        fb.setIndex(toInt(x), toInt(y), index);
        // The longer axis steps every time; err adds up the slope, and the shorter axis steps once
        // it passes one half.
        if (dx > dy) {
            x += sx;
            err += static_cast<double>(dy) / static_cast<double>(dx);
            if (err > 0.5) {
                y += sy;
                err -= 1;
            }
        } else {
            y += sy;
            err += static_cast<double>(dx) / static_cast<double>(dy);
            if (err > 0.5) {
                x += sx;
                err -= 1;
            }
        }
    }
}

inline void ellipse(vek::display::FrameBuffer& fb, int cx, int cy, int rx, int ry, int index, std::optional<int> fill) {
    using vek::tools::truncToInt;
    // Without fill, the four mirrored points of each step are plotted. With fill, a span from cx -
    // x to cx + x is drawn on both rows, with its end pixels in index and the inside in fill.
    auto plot = [&](double x, double y) {
        if (!fill) {
            fb.setIndex(truncToInt(cx + x), truncToInt(cy + y), index);
            fb.setIndex(truncToInt(cx - x), truncToInt(cy + y), index);
            fb.setIndex(truncToInt(cx + x), truncToInt(cy - y), index);
            fb.setIndex(truncToInt(cx - x), truncToInt(cy - y), index);
            return;
        }
        const int from = truncToInt(cx - x), to = truncToInt(cx + x);
        for (i64 i = from; i <= to; ++i) {
            const int c = (i == from || i == to) ? index : *fill;
            fb.setIndex(static_cast<int>(i), truncToInt(cy + y), c);
            fb.setIndex(static_cast<int>(i), truncToInt(cy - y), c);
        }
    };
    // Midpoint ellipse. The first loop steps x each time while the curve is flatter than 45
    // degrees (dx below dy), and p decides whether y also drops. The second loop steps y down to
    // 0, and q decides whether x also grows.
    const double R = rx, S = ry, A = R * R, B = S * S;
    double x = 0, y = S, dx = 0, dy = 2 * A * y, p = S * (S - A) + 0.25 * R * R;
    while (dy > dx) {
        plot(x, y);
        x += 1;
        dx += 2 * B;
        if (p < 0) {
            p += dx + B;
        } else {
            y -= 1;
            dy -= 2 * A;
            p += dx - dy + B;
        }
    }
    // q starts at the midpoint between the last plotted point and the next row down. With rx = ry
    // = 0 the first loop never runs, and the second plots only (cx, cy).
    double q = B * (x + 0.5) * (x + 0.5) + A * (y - 1) * (y - 1) - S * A * S;
    while (y >= 0) {
        plot(x, y);
        y -= 1;
        dy -= 2 * A;
        if (q > 0) {
            q += A - dy;
        } else {
            x += 1;
            dx += 2 * B;
            q += dx - dy + A;
        }
    }
}

// Every code unit in turn; a glyph is drawn wherever its pen is an int.
inline void text(vek::display::FrameBuffer& fb, const vek::text::Font& font, std::u16string_view s, i64 x, i64 y,
                 const vek::ColorMap* map = nullptr) {
    // The pen moves by tileSize for every code unit, including units with no glyph; a newline
    // returns px to x and moves down one tileSize.
    const i64 size = font.tileset->tileSize;
    i64 px = x, py = y;
    for (const char16_t unit : s) {
        if (unit == u'\n') {
            px = x;
            py += size;
            continue;
        }
        // The pen keeps moving in 64 bits while out of int range, so text that starts beyond the
        // int limits can come back into range and draw its later glyphs.
        if (isInt(px) && isInt(py)) {
            if (const auto* tile = font.getTile(unit))
                vek::tiles::Tile::drawTile(fb, *tile, static_cast<int>(px), static_cast<int>(py), map);
        }
        px += size;
    }
}

}  // namespace support::reference
