// The frame buffer's hot path: one full frame through setIndex, against the memcpy of one 32-bit frame.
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

// The platform reads the indices once per frame: no per-pixel virtual call.
void BM_SetIndexFrame(benchmark::State& state) {
    auto fb = bench::makeFromIndicesFrameBuffer(bench::kFrameWidth, bench::kFrameHeight);
    writeFrame(state, *fb);
}
BENCHMARK(BM_SetIndexFrame);

// The same frame with wrap on and a scroll: the remainder path.
void BM_SetIndexFrameWrapped(benchmark::State& state) {
    auto fb = bench::makeFromIndicesFrameBuffer(bench::kFrameWidth, bench::kFrameHeight);
    fb->wrap = true;
    fb->scrollX = 3;
    writeFrame(state, *fb);
}
BENCHMARK(BM_SetIndexFrameWrapped);

// Every pixel also reaches the platform through the virtual setPixel.
void BM_SetIndexFrameEachPixel(benchmark::State& state) {
    auto fb = bench::makeEachPixelFrameBuffer(bench::kFrameWidth, bench::kFrameHeight);
    writeFrame(state, *fb);
}
BENCHMARK(BM_SetIndexFrameEachPixel);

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

void BM_SetIndexRowFrame(benchmark::State& state) {
    auto fb = bench::makeFromIndicesFrameBuffer(bench::kFrameWidth, bench::kFrameHeight);
    writeFrameByRows(state, *fb);
}
BENCHMARK(BM_SetIndexRowFrame);

void BM_SetIndexRowFrameEachPixel(benchmark::State& state) {
    auto fb = bench::makeEachPixelFrameBuffer(bench::kFrameWidth, bench::kFrameHeight);
    writeFrameByRows(state, *fb);
}
BENCHMARK(BM_SetIndexRowFrameEachPixel);

// What the FromIndices platform does once per frame: indices to 32-bit colours through a 256-entry table.
void BM_EndFrameConvert(benchmark::State& state) {
    auto fb = bench::makeFromIndicesFrameBuffer(bench::kFrameWidth, bench::kFrameHeight);
    for (auto _ : state) {
        fb->endFrame();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_EndFrameConvert);

}  // namespace
