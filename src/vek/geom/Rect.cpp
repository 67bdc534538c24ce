/*
 * A point-in-rectangle test on ints and a rectangle overlap test on doubles, neither keeping any
 * state.
 */
#include "vek/geom/Rect.hpp"

#include <cmath>
#include <cstdint>

namespace vek::geom {

bool Rect::insidei(int x, int y, int w, int h, int px, int py) {
    // In 64 bits so that x + w cannot overflow.
    const std::int64_t right = static_cast<std::int64_t>(x) + w, bottom = static_cast<std::int64_t>(y) + h;
    return x <= px && px <= right && y <= py && py <= bottom;
}

bool Rect::intersect(double x1, double y1, double w1, double h1, double x2, double y2, double w2, double h2) {
    // x is tested first: centres at 1 and 3 with half widths 1 and 1 give 2 > 2, which is false,
    // so boxes that only touch fail.
    if (!(w2 * 0.5 + w1 * 0.5 > std::fabs((w1 * 0.5 + x1) - (w2 * 0.5 + x2)))) return false;
    return h2 * 0.5 + h1 * 0.5 > std::fabs((h1 * 0.5 + y1) - (h2 * 0.5 + y2));
}

}  // namespace vek::geom
