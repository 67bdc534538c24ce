#pragma once
// The screen on the platform layer: every drawn pixel or row is written at once into opaque bitmap data,
// which the driver uploads once per frame.
#include <cstdint>
#include <memory>

#include "plat/BitmapData.hpp"
#include "plat/Geometry.hpp"
#include "vek/display/FrameBuffer.hpp"

namespace vek::openfl {

class FrameBuffer final : public display::FrameBuffer {
public:
    static constexpr const char* kClassName = "vek.openfl.FrameBuffer";

    // Repacks the palette to 0xAARRGGBB output first: the palette is shared, so every user sees that format.
    // Throws vek::Error for a size the bitmap data cannot hold.
    FrameBuffer(int width, int height, std::shared_ptr<Palette> palette);
    ~FrameBuffer() override;

    // Straight into the pixel array; the alpha of ROM colours (0) is made opaque.
    void setPixel(int x, int y, const Color32* color) override {
        if (static_cast<unsigned>(x) >= width_ || static_cast<unsigned>(y) >= height_) return;
        pixels_[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * width_] =
            (color ? static_cast<std::uint32_t>(color->output()) : 0u) | 0xFF000000u;
    }
    // The run straight into the bitmap's row, as setPixel would write each.
    void setPixelRow(int x, int y, const Color32* const* colors, int n) override;
    void beginFrame() override;
    // Fills the bitmap only; the stored indices keep what was drawn.
    void clear(int index) override;
    void endFrame() override;

    plat::Rectangle _rect;
    std::shared_ptr<plat::BitmapData> bitmapData;

private:
    std::uint32_t* pixels_;
    unsigned width_;
    unsigned height_;
};

}  // namespace vek::openfl
