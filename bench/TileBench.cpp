// Tile-map and text drawing, the largest loops of a frame: a room is 16 x 11 tiles of 16 px drawn with
// a colour map every frame; the console is a 32 x 30 grid of 8-px glyphs.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Baseline.hpp"
#include "BenchFrameBuffer.hpp"
#include "vek/ColorMap.hpp"
#include "vek/text/Font.hpp"
#include "vek/text/Text.hpp"
#include "vek/text/Textmap.hpp"
#include "vek/tiles/Tilemap.hpp"
#include "vek/tiles/Tileset.hpp"

namespace {

using vek::tiles::Tilemap;
using vek::tiles::Tileset;

// Speckled: about one pixel in five ends transparent, at random, which defeats branch prediction.
// Blocky: like wall and floor tiles, opaque except a transparent corner on one tile in four.
enum class Look { Speckled, Blocky };

std::shared_ptr<Tileset> makeTileset(int size, int count, Look look = Look::Speckled) {
    auto ts = std::make_shared<Tileset>(size, 16, 16);
    std::uint32_t seed = 12345;
    for (int n = 0; n < count; ++n) {
        std::vector<std::uint8_t> px(static_cast<std::size_t>(size * size));
        for (int i = 0; i < size * size; ++i) {
            seed = seed * 1664525u + 1013904223u;
            const bool clear = look == Look::Speckled ? (seed >> 24) % 8 == 0
                                                      : n % 4 == 0 && i % size < size / 2 && i / size < size / 2;
            px[static_cast<std::size_t>(i)] = clear ? 0 : static_cast<std::uint8_t>(1 + (seed >> 16) % 15);
        }
        ts->createTile(std::move(px));
    }
    return ts;
}

std::shared_ptr<Tilemap> makeRoom(Look look, bool cellMaps = false) {
    // Speckled rooms also map index 3 to 0, hiding more pixels at random.
    auto colors = look == Look::Speckled ? vek::ColorMap{{8, 6}, {3, 0}} : vek::ColorMap{{8, 6}, {9, 7}};
    auto map = std::make_shared<Tilemap>(makeTileset(16, 64, look), 16, 11, std::nullopt, std::nullopt,
                                         std::make_shared<vek::ColorMap>(colors));
    auto own = std::make_shared<vek::ColorMap>(vek::ColorMap{{1, 2}});
    for (int r = 0; r < 11; ++r)
        for (int c = 0; c < 16; ++c)
            map->set(c, r, 1 + (c * 7 + r * 3) % 63, (c + r) % 3 == 0, r % 4 == 0, (c * r) % 5 == 0,
                     cellMaps && (c + r) % 2 ? own : nullptr);
    return map;
}

void drawRoom(benchmark::State& state, vek::display::FrameBuffer& fb, Tilemap& room) {
    for (auto _ : state) {
        room.render(fb);
        benchmark::ClobberMemory();
    }
    state.counters["px"] = 256 * 176;
}

// The room as the game draws it: each cell's run of a line into the screen's bitmap in one call.
void BM_RoomTilemap(benchmark::State& state) {
    auto fb = bench::makeScreen(bench::kFrameWidth, bench::kFrameHeight);
    auto room = makeRoom(Look::Blocky);
    drawRoom(state, *fb, *room);
}
BENCHMARK(BM_RoomTilemap);

// Worst case for the transparency test, with a colour map of its own on every other cell.
void BM_RoomTilemapSpeckled(benchmark::State& state) {
    auto fb = bench::makeScreen(bench::kFrameWidth, bench::kFrameHeight);
    auto room = makeRoom(Look::Speckled, true);
    drawRoom(state, *fb, *room);
}
BENCHMARK(BM_RoomTilemapSpeckled);

// Mid-scroll between two rooms the offset is fractional: each column floors its own position.
void BM_RoomTilemapFractionalScroll(benchmark::State& state) {
    auto fb = bench::makeScreen(bench::kFrameWidth, bench::kFrameHeight);
    auto room = makeRoom(Look::Blocky);
    room->scrollX = 100.5;
    drawRoom(state, *fb, *room);
}
BENCHMARK(BM_RoomTilemapFractionalScroll);

std::u16string printable() {
    std::u16string chars;
    for (char16_t c = u' '; c < 127; ++c) chars.push_back(c);
    return chars;
}

// The console's full-screen grid: 32 x 30 cells of 8-px glyphs, a background painted behind the letters.
void drawTextGrid(benchmark::State& state, vek::display::FrameBuffer& fb) {
    const std::u16string chars = printable();
    vek::text::Textmap grid(makeTileset(8, static_cast<int>(chars.size())), 32, 30, chars, 0,
                            std::make_shared<vek::ColorMap>(vek::ColorMap{{0, 1}}));
    for (int y = 0; y < 30; ++y)
        grid.textAt(0, y,
                    u"> lsrom: tilesets, tile maps, sprites and fonts " + std::u16string(1, char16_t(u'a' + y % 26)));
    for (auto _ : state) {
        grid.render(fb);
        benchmark::ClobberMemory();
    }
    state.counters["px"] = 256 * 240;
}

void BM_TextGrid(benchmark::State& state) {
    auto fb = bench::makeScreen(bench::kFrameWidth, bench::kFrameHeight);
    drawTextGrid(state, *fb);
}
BENCHMARK(BM_TextGrid);

// One line of 32 glyphs, as the typed line and the words are drawn.
void BM_DrawText32(benchmark::State& state) {
    auto fb = bench::makeScreen(bench::kFrameWidth, bench::kFrameHeight);
    const std::u16string chars = printable();
    vek::text::Font font("bench", makeTileset(8, static_cast<int>(chars.size())), chars);
    const vek::ColorMap colours{{8, 6}};
    const vek::text::Lines line(u"the quick brown fox jumps over t");
    for (auto _ : state) {
        vek::text::Text::drawText(*fb, font, line, 0, 100, &colours);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawText32);

}  // namespace
