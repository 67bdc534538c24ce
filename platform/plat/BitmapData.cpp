/*
 * Creates pixel buffers of a checked size and fills rectangles clipped to them; both paths force
 * alpha to 0xFF when the data is opaque.
 */
#include "plat/BitmapData.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace plat {

namespace {
constexpr int kMaxSide = 16384;

// Clamps first so NaN and huge values never reach an int conversion.
int clampEdge(double v, int limit) {
    // Negative numbers, zero and NaN all fail this test, so each one clamps to 0.
    if (!(v > 0)) return 0;
    if (v >= limit) return limit;
    // Truncates toward zero: 2.7 becomes pixel edge 2.
    return static_cast<int>(v);
}
}  // namespace

BitmapData::BitmapData(int width, int height, bool transparent, std::uint32_t fillColor)
    : width_(width), height_(height), transparent_(transparent) {
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
        throw std::invalid_argument("Invalid bitmap size " + std::to_string(width) + " x " + std::to_string(height));
    }
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                   transparent ? fillColor : (fillColor | 0xFF000000u));
}

void BitmapData::fillRect(const Rectangle& rect, std::uint32_t argb) {
    const int x0 = clampEdge(rect.x, width_);
    const int y0 = clampEdge(rect.y, height_);
    // Far edges clamp as well: x -5 with width 10 on an 8-wide bitmap covers columns 0 to 4.
    const int x1 = clampEdge(rect.x + rect.width, width_);
    const int y1 = clampEdge(rect.y + rect.height, height_);
    // Nothing is written when clipping leaves no pixels, as with a rectangle wholly outside, or x
    // 1.2 with width 0.5, which gives 1 to 1.
    if (x0 >= x1 || y0 >= y1) return;
    const std::uint32_t value = transparent_ ? argb : (argb | 0xFF000000u);
    for (int y = y0; y < y1; ++y) {
        // Rows are contiguous, so each row needs only one fill.
        std::uint32_t* row = pixels_.data() + index(0, y);
        std::fill(row + x0, row + x1, value);
    }
}

}  // namespace plat
