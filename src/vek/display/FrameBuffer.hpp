#pragma once
// The screen: one palette index per pixel, with scroll and wrap. setIndex is the sink of all drawing,
// so it lives here inline; a platform subclass shows each pixel through setPixel.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "vek/Color32.hpp"
#include "vek/Palette.hpp"

namespace vek {
class ColorMap;
}

namespace vek::display {

class FrameBuffer {
public:
    // Which source pixels a row write leaves out: none, those whose stored byte is 0 (before the colour
    // map), those whose final index is 0 (after it), or both.
    enum class Skip { None, StoredZero, FinalZero, AnyZero };

    // A null palette is allowed: every pixel then reaches setPixel without a colour.
    FrameBuffer(int width, int height, std::shared_ptr<Palette> palette);
    virtual ~FrameBuffer();
    FrameBuffer(const FrameBuffer&) = delete;
    FrameBuffer& operator=(const FrameBuffer&) = delete;

    // Adds the scroll, wraps when asked, drops what lies outside, stores the low byte of index and hands
    // the palette colour of the full index to setPixel.
    void setIndex(int x, int y, int index) {
        if (wrap) {
            setIndexWrapped(x, y, index);
            return;
        }
        // Unsigned: the scroll wraps at 32 bits as the integer type does, without overflow, and a negative
        // coordinate fails the one comparison.
        const unsigned px = static_cast<unsigned>(x) + static_cast<unsigned>(scrollX);
        const unsigned py = static_cast<unsigned>(y) + static_cast<unsigned>(scrollY);
        if (px >= static_cast<unsigned>(width_) || py >= static_cast<unsigned>(height_)) {
            ++dropped_;
            return;
        }
        store(px, py, index);
    }

    // Whether setIndex(x, y, ...) would keep the pixel.
    bool lands(int x, int y) const {
        if (wrap) return width_ > 0 && height_ > 0;
        return (static_cast<unsigned>(x) + static_cast<unsigned>(scrollX) < static_cast<unsigned>(width_) &&
                static_cast<unsigned>(y) + static_cast<unsigned>(scrollY) < static_cast<unsigned>(height_));
    }

    // A run of n pixels at (x + i, y), i from 0, taking the source bytes src[i * step] through map (when
    // given): the same stores, and the same pixels in the same order, as setIndex on each in turn, with the
    // scroll, wrap and clipping worked out once for the run. The pixels reach the platform as runs of
    // setPixelRow. Only the source bytes of pixels that land on the buffer are read.
    void setIndexRow(int x, int y, const std::uint8_t* src, std::ptrdiff_t step, int n, const ColorMap* map, Skip skip);

    // The stored byte at x + y * width, 0 outside the buffer. No scroll or wrap: an x beyond the width
    // reads into the next row.
    int getIndex(int x, int y) const;
    bool checkBounds(int x, int y) const { return x >= 0 && x < width_ && y >= 0 && y < height_; }

    // The coordinates along one axis whose pixels setIndex keeps, as at most two runs of ints in ascending
    // order (two when the scroll puts the buffer across the ends of the int range); with wrap, every int.
    // Drawing code clips long shapes to them before its loops, so those cost what lands, not their extent.
    struct Runs {
        int count = 0;
        std::int64_t from[2] = {0, 0};
        std::int64_t to[2] = {0, 0};

        // The parts of the runs inside [lo, hi], still ascending.
        Runs within(std::int64_t lo, std::int64_t hi) const {
            Runs r;
            for (int i = 0; i < count; ++i) {
                const std::int64_t a = from[i] > lo ? from[i] : lo, b = to[i] < hi ? to[i] : hi;
                if (a > b) continue;
                r.from[r.count] = a;
                r.to[r.count] = b;
                ++r.count;
            }
            return r;
        }
        bool contains(std::int64_t v) const {
            for (int i = 0; i < count; ++i)
                if (v >= from[i] && v <= to[i]) return true;
            return false;
        }
    };
    Runs keptColumns() const { return keptAlong(scrollX, width_); }
    Runs keptRows() const { return keptAlong(scrollY, height_); }
    // Pixels handed to setIndex or setIndexRow that landed nowhere since creation: drawing that went to waste.
    std::uint64_t dropped() const { return dropped_; }

    // The platform shows the colour at the pixel. color is nullptr for an index the palette has no colour
    // for; implementations show a fixed fallback (opaque black) then.
    virtual void setPixel(int x, int y, const Color32* color) = 0;
    // The platform shows colors[i] at (x + i, y) for i below n, all on the buffer. By default one setPixel
    // each, in order, so a platform that only shows single pixels sees what it saw before rows existed.
    virtual void setPixelRow(int x, int y, const Color32* const* colors, int n);
    virtual void beginFrame();
    // Sets every stored index to the low byte of index.
    virtual void clear(int index);
    virtual void endFrame();

    int width() const { return width_; }
    int height() const { return height_; }
    const std::shared_ptr<Palette>& palette() const { return palette_; }
    // width * height bytes, row after row from the top left.
    std::span<const std::uint8_t> indecies() const { return {indexData(), indecies_.size()}; }
    const std::uint8_t* indexData() const { return reinterpret_cast<const std::uint8_t*>(data_); }

    int scrollX = 0;
    int scrollY = 0;
    bool wrap = false;

private:
    // Not a character type: a store through it cannot alias the fields above, so loops that call setIndex
    // keep scroll, wrap and size in registers instead of reloading them after every pixel.
    enum class IndexByte : std::uint8_t {};

    // x and y already on the buffer.
    void store(unsigned x, unsigned y, int index) {
        data_[x + static_cast<std::size_t>(y) * stride_] = static_cast<IndexByte>(index);
        setPixel(static_cast<int>(x), static_cast<int>(y), colorOf(index));
    }
    const Color32* colorOf(int index) const {
        return static_cast<unsigned>(index) < colorCount_ ? colors_ + index : nullptr;
    }
    Runs keptAlong(int scroll, int size) const;
    // Kept out of line: no code of the system turns wrap on, and the fast path stays small.
    void setIndexWrapped(int x, int y, int index);
    // The part of a run of n pixels at (x, y) that lands on the buffer, without wrap: false when none does.
    bool clipRow(int x, int y, int n, unsigned& px, unsigned& py, int& first, int& count) const;
    template <Skip S, bool Mapped>
    void writeRow(unsigned px, unsigned py, const std::uint8_t* src, std::ptrdiff_t step, int n, const ColorMap* map);

    int width_;
    int height_;
    std::shared_ptr<Palette> palette_;
    std::vector<IndexByte> indecies_;
    IndexByte* data_;
    std::size_t stride_;
    // The palette never changes its size, so its colours are looked up without going through the pointer.
    const Color32* colors_ = nullptr;
    unsigned colorCount_ = 0;
    std::uint64_t dropped_ = 0;
};

}  // namespace vek::display
