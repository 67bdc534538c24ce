// The whole present path of one frame on the backend's frame buffer: clear, every pixel through setPixel
// into the bitmap data, and the upload of that bitmap into a texture, against the memcpy of one frame.
// The benchmarks run without a display, so the upload is the copy a streaming ARGB texture takes: row by
// row into the texture's memory (the bitmap data is already 0xAARRGGBB, opaque, so nothing converts).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "Baseline.hpp"
#include "BenchFrameBuffer.hpp"
#include "vek/Color32.hpp"
#include "vek/Palette.hpp"
#include "vek/display/FrameBuffer.hpp"
#include "vek/openfl/FrameBuffer.hpp"

namespace {

std::shared_ptr<vek::Palette> sixteenColours() {
    std::vector<vek::Color32> colours;
    for (std::uint32_t i = 0; i < 16; ++i) colours.push_back(vek::Color32::ofRGB8(i * 0x0F0F0Fu));
    return std::make_shared<vek::Palette>(std::move(colours));
}

class Texture {
public:
    Texture(int width, int height)
        : pitch_(static_cast<std::size_t>(width) * 4), memory_(pitch_ * static_cast<std::size_t>(height)) {}
    void update(const plat::BitmapData& data) {
        const std::size_t row = static_cast<std::size_t>(data.width()) * 4;
        const auto* src = reinterpret_cast<const unsigned char*>(data.pixels());
        for (int y = 0; y < data.height(); ++y) std::memcpy(memory_.data() + y * pitch_, src + y * row, row);
    }
    const unsigned char* data() const { return memory_.data(); }

private:
    std::size_t pitch_;
    std::vector<unsigned char> memory_;
};

// clear, then each pixel of the frame through the kernel's drawing sink (setIndex hands it to setPixel).
void BM_PresentFrame(benchmark::State& state) {
    vek::openfl::FrameBuffer fb(bench::kFrameWidth, bench::kFrameHeight, sixteenColours());
    vek::display::FrameBuffer& screen = bench::asBase(fb);
    Texture texture(bench::kFrameWidth, bench::kFrameHeight);
    for (auto _ : state) {
        screen.beginFrame();
        screen.clear(1);
        for (int y = 0; y < bench::kFrameHeight; ++y)
            for (int x = 0; x < bench::kFrameWidth; ++x) screen.setIndex(x, y, (x ^ y) & 15);
        screen.endFrame();
        texture.update(*fb.bitmapData);
        benchmark::DoNotOptimize(texture.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PresentFrame);

// The same frame a row at a time, as tiles, text and sprites are drawn: one call per row.
void BM_PresentFrameRows(benchmark::State& state) {
    vek::openfl::FrameBuffer fb(bench::kFrameWidth, bench::kFrameHeight, sixteenColours());
    vek::display::FrameBuffer& screen = bench::asBase(fb);
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(bench::kFrameWidth) * 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < bench::kFrameWidth; ++x)
            rows[static_cast<std::size_t>(x + y * bench::kFrameWidth)] = static_cast<std::uint8_t>((x ^ y) & 15);
    Texture texture(bench::kFrameWidth, bench::kFrameHeight);
    for (auto _ : state) {
        screen.beginFrame();
        screen.clear(1);
        for (int y = 0; y < bench::kFrameHeight; ++y)
            screen.setIndexRow(0, y, rows.data() + (y & 15) * bench::kFrameWidth, 1, bench::kFrameWidth, nullptr,
                               vek::display::FrameBuffer::Skip::None);
        screen.endFrame();
        texture.update(*fb.bitmapData);
        benchmark::DoNotOptimize(texture.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PresentFrameRows);

// The same frame with the 61,440 setPixel calls made directly, through the base class.
void BM_PresentFrameSetPixel(benchmark::State& state) {
    vek::openfl::FrameBuffer fb(bench::kFrameWidth, bench::kFrameHeight, sixteenColours());
    vek::display::FrameBuffer& screen = bench::asBase(fb);
    const vek::Color32* colours = fb.palette()->colors().data();
    Texture texture(bench::kFrameWidth, bench::kFrameHeight);
    for (auto _ : state) {
        screen.beginFrame();
        screen.clear(1);
        for (int y = 0; y < bench::kFrameHeight; ++y)
            for (int x = 0; x < bench::kFrameWidth; ++x) screen.setPixel(x, y, colours + ((x ^ y) & 15));
        screen.endFrame();
        texture.update(*fb.bitmapData);
        benchmark::DoNotOptimize(texture.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PresentFrameSetPixel);

}  // namespace
