// The frame buffer's hot path on the screen's own frame buffer: one full frame through setIndex, and by
// rows, against the memcpy of one 32-bit frame.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "Baseline.hpp"
#include "BenchFrameBuffer.hpp"

namespace {

void BM_MemcpyBaseline(benchmark::State& state) {
    std::vector<unsigned char> from(bench::kFrameBytes, 7), to(bench::kFrameBytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bench::kFrameBytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MemcpyBaseline);

void writeFrame(benchmark::State& state, vek::display::FrameBuffer& fb) {
    for (auto _ : state) {
        for (int y = 0; y < bench::kFrameHeight; ++y)
            for (int x = 0; x < bench::kFrameWidth; ++x) fb.setIndex(x, y, (x ^ y) & 15);
        benchmark::ClobberMemory();
    }
}

// Every pixel reaches the bitmap through the virtual setPixel.
void BM_SetIndexFrame(benchmark::State& state) {
    auto fb = bench::makeScreen(bench::kFrameWidth, bench::kFrameHeight);
    writeFrame(state, *fb);
}
BENCHMARK(BM_SetIndexFrame);

// The same frame with wrap on and a scroll: the remainder path.
void BM_SetIndexFrameWrapped(benchmark::State& state) {
    auto fb = bench::makeScreen(bench::kFrameWidth, bench::kFrameHeight);
    fb->wrap = true;
    fb->scrollX = 3;
    writeFrame(state, *fb);
}
BENCHMARK(BM_SetIndexFrameWrapped);

// The same frame written a row at a time, as tile and text drawing write their runs of pixels.
void writeFrameByRows(benchmark::State& state, vek::display::FrameBuffer& fb) {
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(bench::kFrameWidth) * 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < bench::kFrameWidth; ++x)
            rows[static_cast<std::size_t>(x + y * bench::kFrameWidth)] = static_cast<std::uint8_t>((x ^ y) & 15);
    for (auto _ : state) {
        for (int y = 0; y < bench::kFrameHeight; ++y)
            fb.setIndexRow(0, y, rows.data() + (y & 15) * bench::kFrameWidth, 1, bench::kFrameWidth, nullptr,
                           vek::display::FrameBuffer::Skip::None);
        benchmark::ClobberMemory();
    }
}

// One virtual call per row hands the bitmap its run of colours.
void BM_SetIndexRowFrame(benchmark::State& state) {
    auto fb = bench::makeScreen(bench::kFrameWidth, bench::kFrameHeight);
    writeFrameByRows(state, *fb);
}
BENCHMARK(BM_SetIndexRowFrame);

}  // namespace
