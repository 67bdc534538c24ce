// The painter's shapes at the sizes a frame draws them: short lines (health bars, the map's links), small
// filled circles (projectiles, particles) and ellipses. Each call is small, so what it costs before its
// first pixel matters as much as its loop.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>

#include "Baseline.hpp"
#include "BenchFrameBuffer.hpp"
#include "vek/display/Painter.hpp"

namespace {

using vek::display::Painter;

constexpr int kShapes = 64;

// A point of the screen for shape i, spread so that no two shapes draw on the same pixels.
int spreadX(int i) { return 20 + (i * 37) % 216; }
int spreadY(int i) { return 20 + (i * 53) % 200; }

// Argument: the line's length in pixels. Every octant, a slope per line, all on the screen.
void BM_ShortLines(benchmark::State& state) {
    auto fb = bench::makeScreen(bench::kFrameWidth, bench::kFrameHeight);
    const int length = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int i = 0; i < kShapes; ++i) {
            const int x = spreadX(i), y = spreadY(i);
            const int across = (i % 2 ? 1 : -1) * length, along = (i % 4 < 2 ? 1 : -1) * (i * 5 % (length + 1));
            if (i % 8 < 4)
                Painter::line(*fb, x, y, x + across, y + along, i % 15 + 1);
            else
                Painter::line(*fb, x, y, x + along, y + across, i % 15 + 1);
        }
        benchmark::ClobberMemory();
    }
    state.counters["lines"] = kShapes;
}
BENCHMARK(BM_ShortLines)->Arg(4)->Arg(16)->Arg(48);

// The same lines with one end off the screen: the first or last pixels are dropped.
void BM_ShortLinesAcrossEdges(benchmark::State& state) {
    auto fb = bench::makeScreen(bench::kFrameWidth, bench::kFrameHeight);
    const int length = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int i = 0; i < kShapes; ++i) {
            const int x = i % 2 ? 2 : bench::kFrameWidth - 2, y = spreadY(i);
            const int across = (i % 2 ? -1 : 1) * length, along = i * 3 % (length + 1);
            Painter::line(*fb, x, y, x + across, y + along, i % 15 + 1);
        }
        benchmark::ClobberMemory();
    }
    state.counters["lines"] = kShapes;
}
BENCHMARK(BM_ShortLinesAcrossEdges)->Arg(16);

// Argument: the radius. Filled, as projectiles and particles are drawn.
void BM_SmallFilledCircles(benchmark::State& state) {
    auto fb = bench::makeScreen(bench::kFrameWidth, bench::kFrameHeight);
    const int r = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int i = 0; i < kShapes; ++i) Painter::circle(*fb, spreadX(i), spreadY(i), r, 7, i % 15 + 1);
        benchmark::ClobberMemory();
    }
    state.counters["circles"] = kShapes;
}
BENCHMARK(BM_SmallFilledCircles)->Arg(1)->Arg(3)->Arg(6);

// Argument: 0 for outlines, 1 for filled. Radii from 6 to 40 across, on the screen.
void BM_Ellipses(benchmark::State& state) {
    auto fb = bench::makeScreen(bench::kFrameWidth, bench::kFrameHeight);
    const std::optional<int> fill = state.range(0) ? std::optional<int>{3} : std::nullopt;
    for (auto _ : state) {
        for (int i = 0; i < 16; ++i) {
            const int rx = 6 + i * 2, ry = 40 - i * 2;
            Painter::ellipse(*fb, 128 + (i % 4) * 8 - 12, 120 + (i / 4) * 8 - 12, rx, ry, i % 15 + 1, fill);
        }
        benchmark::ClobberMemory();
    }
    state.counters["ellipses"] = 16;
}
BENCHMARK(BM_Ellipses)->Arg(0)->Arg(1);

}  // namespace
