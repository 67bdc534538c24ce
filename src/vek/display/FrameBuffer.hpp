#pragma once
// The screen: one palette index per pixel, with scroll and wrap. setIndex is the sink of all drawing,
// so it lives here inline; a platform subclass shows each pixel through setPixel.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "vek/Color32.hpp"
#include "vek/Palette.hpp"

namespace vek::display {

class FrameBuffer {
public:
    // How the platform gets the picture: each written pixel through setPixel, or from the index buffer
    // (indexData) once per frame, in endFrame, with no per-pixel call.
    enum class Delivery { EachPixel, FromIndices };

    // A null palette is allowed: every pixel then reaches setPixel without a colour.
    FrameBuffer(int width, int height, std::shared_ptr<Palette> palette, Delivery delivery = Delivery::EachPixel);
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
        if (px >= static_cast<unsigned>(width_) || py >= static_cast<unsigned>(height_)) return;
        store(static_cast<int>(px), static_cast<int>(py), index);
    }

    // The stored byte at x + y * width, 0 outside the buffer. No scroll or wrap: an x beyond the width
    // reads into the next row.
    int getIndex(int x, int y) const;
    bool checkBounds(int x, int y) const { return x >= 0 && x < width_ && y >= 0 && y < height_; }

    // The platform shows the colour at the pixel (only called with Delivery::EachPixel). color is nullptr for an
    // index the palette has no colour for; implementations show a fixed fallback (opaque black) then.
    virtual void setPixel(int x, int y, const Color32* color) = 0;
    virtual void beginFrame();
    // Sets every stored index to the low byte of index.
    virtual void clear(int index);
    virtual void endFrame();

    int width() const { return width_; }
    int height() const { return height_; }
    const std::shared_ptr<Palette>& palette() const { return palette_; }
    Delivery delivery() const { return eachPixel_ ? Delivery::EachPixel : Delivery::FromIndices; }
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
    void store(int x, int y, int index) {
        data_[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_)] =
            static_cast<IndexByte>(index);
        if (eachPixel_) setPixel(x, y, static_cast<unsigned>(index) < colorCount_ ? colors_ + index : nullptr);
    }
    // Kept out of line: no code of the system turns wrap on, and the fast path stays small.
    void setIndexWrapped(int x, int y, int index);

    int width_;
    int height_;
    std::shared_ptr<Palette> palette_;
    std::vector<IndexByte> indecies_;
    IndexByte* data_;
    bool eachPixel_;
    // The palette never changes its size, so its colours are looked up without going through the pointer.
    const Color32* colors_ = nullptr;
    unsigned colorCount_ = 0;
};

}  // namespace vek::display
