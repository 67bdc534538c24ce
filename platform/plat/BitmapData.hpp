#pragma once
// A rectangle of 32-bit pixels, 0xAARRGGBB, stored row by row (x + y * width).
// Opaque bitmap data (transparent false) forces alpha to 0xFF on every write: ROM colours arrive with
// alpha 0 and must still show.
#include <cstdint>
#include <vector>

#include "plat/Geometry.hpp"

namespace plat {

class BitmapData {
public:
    // Throws std::invalid_argument for a size below 1 or above 16384 on a side.
    BitmapData(int width, int height, bool transparent = true, std::uint32_t fillColor = 0xFFFFFFFF);

    int width() const { return width_; }
    int height() const { return height_; }
    bool transparent() const { return transparent_; }
    Rectangle rect() const { return {0, 0, static_cast<double>(width_), static_cast<double>(height_)}; }

    // Writes outside the bitmap are ignored.
    void setPixel(int x, int y, std::uint32_t rgb) {
        if (inside(x, y))
            pixels_[index(x, y)] =
                (transparent_ ? (pixels_[index(x, y)] & 0xFF000000u) : 0xFF000000u) | (rgb & 0xFFFFFFu);
    }
    void setPixel32(int x, int y, std::uint32_t argb) {
        if (inside(x, y)) pixels_[index(x, y)] = transparent_ ? argb : (argb | 0xFF000000u);
    }
    // Reads outside the bitmap give 0.
    std::uint32_t getPixel(int x, int y) const { return inside(x, y) ? (pixels_[index(x, y)] & 0xFFFFFFu) : 0; }
    std::uint32_t getPixel32(int x, int y) const { return inside(x, y) ? pixels_[index(x, y)] : 0; }

    // Fills the part of the rectangle inside the bitmap; edges are truncated to whole pixels.
    void fillRect(const Rectangle& rect, std::uint32_t argb);

    // Bracket a batch of writes. Pixels are shown once per frame anyway, so these only count.
    void lock() { ++locks_; }
    void unlock() {
        if (locks_ > 0) --locks_;
    }
    bool locked() const { return locks_ > 0; }

    std::uint32_t* pixels() { return pixels_.data(); }
    const std::uint32_t* pixels() const { return pixels_.data(); }

private:
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
    }

    int width_;
    int height_;
    bool transparent_;
    int locks_ = 0;
    std::vector<std::uint32_t> pixels_;
};

}  // namespace plat
