#pragma once
// The screen: one palette index per pixel, with scroll and wrap. setIndex is the sink of all drawing,
// so it lives here inline; a platform subclass shows each pixel through setPixel.
#include <cstdint>
#include <memory>
#include <vector>

#include "vek/Color32.hpp"
#include "vek/Palette.hpp"

namespace vek::display {

class FrameBuffer {
public:
    // A null palette is allowed: every pixel then reaches setPixel without a colour.
    FrameBuffer(int width, int height, std::shared_ptr<Palette> palette);
    virtual ~FrameBuffer();
    FrameBuffer(const FrameBuffer&) = delete;
    FrameBuffer& operator=(const FrameBuffer&) = delete;

    // Adds the scroll, wraps when asked, drops what lies outside, stores the low byte of index and hands
    // the palette colour of the full index to setPixel.
    void setIndex(int x, int y, int index) {
        std::int64_t px = static_cast<std::int64_t>(x) + scrollX;
        std::int64_t py = static_cast<std::int64_t>(y) + scrollY;
        if (wrap) wrapPoint(px, py);
        if (static_cast<std::uint64_t>(px) >= static_cast<std::uint64_t>(width_) ||
            static_cast<std::uint64_t>(py) >= static_cast<std::uint64_t>(height_))
            return;
        const int fx = static_cast<int>(px), fy = static_cast<int>(py);
        indecies_[static_cast<std::size_t>(fx) + static_cast<std::size_t>(fy) * static_cast<std::size_t>(width_)] =
            static_cast<std::uint8_t>(index);
        setPixel(fx, fy, static_cast<unsigned>(index) < colorCount_ ? colors_ + index : nullptr);
    }

    // The stored byte at x + y * width, 0 outside the buffer. No scroll or wrap: an x beyond the width
    // reads into the next row.
    int getIndex(int x, int y) const;
    bool checkBounds(int x, int y) const { return x >= 0 && x < width_ && y >= 0 && y < height_; }

    // The platform shows the colour at the pixel. color is nullptr for an index the palette has no colour for;
    // implementations show a fixed fallback (opaque black) then.
    virtual void setPixel(int x, int y, const Color32* color) = 0;
    virtual void beginFrame();
    // Sets every stored index to the low byte of index.
    virtual void clear(int index);
    virtual void endFrame();

    int width() const { return width_; }
    int height() const { return height_; }
    const std::shared_ptr<Palette>& palette() const { return palette_; }
    // width * height bytes, row after row from the top left.
    const std::vector<std::uint8_t>& indecies() const { return indecies_; }

    int scrollX = 0;
    int scrollY = 0;
    bool wrap = false;

private:
    void wrapPoint(std::int64_t& x, std::int64_t& y) const;

    int width_;
    int height_;
    std::shared_ptr<Palette> palette_;
    std::vector<std::uint8_t> indecies_;
    // The palette never changes its size, so its colours are looked up without going through the pointer.
    const Color32* colors_ = nullptr;
    unsigned colorCount_ = 0;
};

}  // namespace vek::display
