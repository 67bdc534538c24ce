#include "BenchFrameBuffer.hpp"

#include <array>
#include <cstdint>
#include <vector>

namespace bench {

namespace {

using vek::display::FrameBuffer;

std::uint32_t opaque(const vek::Color32* color) {
    return (color ? static_cast<std::uint32_t>(color->output()) : 0u) | 0xFF000000u;
}

class FromIndices : public FrameBuffer {
public:
    FromIndices(int w, int h, std::shared_ptr<vek::Palette> p)
        : FrameBuffer(w, h, std::move(p), Delivery::FromIndices), pixels_(indecies().size()) {
        for (int i = 0; i < 256; ++i) table_[static_cast<unsigned>(i)] = opaque(palette()->get(i));
    }
    void setPixel(int, int, const vek::Color32*) override {}
    void endFrame() override {
        const std::uint8_t* in = indexData();
        for (std::size_t i = 0; i < pixels_.size(); ++i) pixels_[i] = table_[in[i]];
    }

private:
    std::array<std::uint32_t, 256> table_{};
    std::vector<std::uint32_t> pixels_;
};

class EachPixel : public FrameBuffer {
public:
    EachPixel(int w, int h, std::shared_ptr<vek::Palette> p)
        : FrameBuffer(w, h, std::move(p)), pixels_(static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) {}
    void setPixel(int x, int y, const vek::Color32* color) override {
        pixels_[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * static_cast<std::size_t>(width())] =
            opaque(color);
    }

private:
    std::vector<std::uint32_t> pixels_;
};

}  // namespace

std::shared_ptr<vek::Palette> benchPalette() {
    std::vector<vek::Color32> colors;
    for (std::uint32_t i = 0; i < 16; ++i) colors.push_back(vek::Color32::ofRGB8(i * 0x111111u, vek::kFormatARGB));
    return std::make_shared<vek::Palette>(std::move(colors));
}

std::unique_ptr<FrameBuffer> makeFromIndicesFrameBuffer(int width, int height) {
    return std::make_unique<FromIndices>(width, height, benchPalette());
}

std::unique_ptr<FrameBuffer> makeEachPixelFrameBuffer(int width, int height) {
    return std::make_unique<EachPixel>(width, height, benchPalette());
}

}  // namespace bench
