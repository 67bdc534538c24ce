// The tile and tile-map renderers against a per-pixel reference written straight from their rules:
// the same bytes and the same setPixel calls in the same order, for every scroll, flip and map.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "support/CallFrameBuffer.hpp"
#include "support/RecordingFrameBuffer.hpp"
#include "vek/ColorMap.hpp"
#include "vek/display/FrameBuffer.hpp"
#include "vek/tiles/Tile.hpp"
#include "vek/tiles/Tilemap.hpp"
#include "vek/tiles/Tileset.hpp"

using vek::ColorMap;
using vek::display::FrameBuffer;
using namespace vek::tiles;

namespace {

using CallFb = support::CallFrameBuffer;

// Bytes are compared before calls; a failed ASSERT returns from this helper only, so a byte
// mismatch skips the call comparison for that case.
void expectSame(const CallFb& want, const CallFb& got) {
    ASSERT_EQ(std::vector<std::uint8_t>(want.indecies().begin(), want.indecies().end()),
              std::vector<std::uint8_t>(got.indecies().begin(), got.indecies().end()));
    ASSERT_EQ(want.calls, got.calls);
}

// Turns a scrolled position into a map pixel, or false when it lies off a map that does not wrap.
// With wrap, -6 on a size of 20 becomes 14; -20 becomes 20 by the first step and 0 by the second.
bool wrapPos(double v, double size, bool wrap, std::int64_t& out) {
    if (wrap) {
        if (v < 0) v = std::fmod(v, size) + size;
        if (v >= size) v = std::fmod(v, size);
    }
    // Flooring after wrapping sends a fractional scroll such as 2.5 to pixel 2.
    v = std::floor(v);
    if (v < 0 || v >= size) return false;
    out = static_cast<std::int64_t>(v);
    return true;
}

// Every pixel looked up on its own through the public operations.
void referenceDraw(FrameBuffer& fb, const Tilemap& map, int x, int y, int w, int h, double scrollX, double scrollY,
                   bool wrap, const Tilemap::ScanlineFunc& hook) {
    ScrollSetter setter(scrollX, scrollY);
    const int s = map.tileset->tileSize;
    const double W = double(s) * map.hTiles, H = double(s) * map.vTiles;
    for (int l = 0; l < h; ++l) {
        const int sy = y + l;
        // Rows outside the buffer are skipped before the hook, so it only sees lines that can be
        // drawn.
        if (sy < 0 || sy >= fb.height()) continue;
        if (hook) hook(l, setter);
        std::int64_t t;
        if (!wrapPos(scrollY + l, H, wrap, t)) continue;
        for (int k = 0; k < w; ++k) {
            const int sx = x + k;
            if (sx < 0 || sx >= fb.width()) continue;
            std::int64_t u;
            if (!wrapPos(scrollX + k, W, wrap, u)) continue;
            const int col = int(u / s), row = int(t / s);
            const auto c = map.get(col, row);
            // Cell indices of 0 or below, or past the tileset's count, draw nothing, before any
            // index map applies.
            if (!c || c->index <= 0 || c->index > map.tileset->numTiles()) continue;
            int n = c->index;
            // An index past the end of the index map becomes 0.
            if (map.indexMap) n = std::size_t(n) < map.indexMap->size() ? (*map.indexMap)[std::size_t(n)] : 0;
            if (!map.tileset->get(n)) continue;
            int p = map.readTilePixel(col, row, int(u % s), int(t % s));
            // A cell's own colour map is used in place of the map's.
            p = c->colorMap ? c->colorMap->get(p) : map.colorMap->get(p);
            // A pixel that maps to 0 is left unwritten, so the map's {3, 0} makes stored 3
            // transparent while {0, 5} draws stored 0 as 5.
            if (p != 0) fb.setIndex(sx, sy, p);
        }
    }
}

// Tiles of size s whose bytes are all different, with scattered zeros; tile 3 is short (reads 0 past its end).
std::shared_ptr<Tileset> tiles(int s, int count) {
    auto ts = std::make_shared<Tileset>(s, 16, 16);
    for (int n = 0; n < count; ++n) {
        std::vector<std::uint8_t> px(std::size_t(s * s));
        for (int i = 0; i < s * s; ++i)
            px[std::size_t(i)] = (i * 5 + n) % 7 == 0 ? 0 : std::uint8_t(1 + (i + n * 3) % 15);
        // For s = 4 tile 3 keeps 9 of its 16 bytes.
        if (n == 3) px.resize(std::size_t(s * s / 2 + 1));
        ts->addTile(std::make_shared<Tile>(s, std::move(px)));
    }
    return ts;
}

std::shared_ptr<Tilemap> mapOf(int s, int cols, int rows) {
    auto map = std::make_shared<Tilemap>(tiles(s, 7), cols, rows, std::nullopt, std::nullopt,
                                         std::make_shared<ColorMap>(ColorMap{{0, 5}, {3, 0}, {2, 300}}));
    auto own = std::make_shared<ColorMap>(ColorMap{{1, 2}, {0, 0}});
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            // The three flags passed to set come from bits 0, 1 and 2 of v, so cells differ in all
            // of them across the grid.
            const int v = c * 3 + r * 5;
            if (v % 11 == 4) continue;    // empty
            const int index = v % 9 - 1;  // -1 and 0 draw nothing, 7 has no tile
            map->set(c, r, index, v & 1, v & 2, v & 4, v % 3 == 0 ? own : nullptr);
        }
    return map;
}

struct MapCase {
    int x, y, w, h;
    double scrollX, scrollY;
    bool wrap;
    int fbScrollX;
    int tile6Bytes = -1;  // tile 6 (shown at cell 2,2 through the map's {0: 5}) cut to this many bytes
};

TEST(TilemapFastPath, SameBytesAndCallsAsThePerPixelRules) {
    const MapCase cases[] = {
        {0, 0, 24, 14, 0, 0, false, 0},    {0, 0, 24, 14, 0, 0, true, 0},    // whole map, and repeated
        {-3, 2, 30, 20, 5, -7, true, 0},   {4, -2, 17, 9, -6, 3, false, 0},  // offsets, negative scrolls
        {1, 1, 40, 12, 37, 1000, true, 0}, {0, 0, 24, 14, -100, -45, true, 0},
        {0, 0, 24, 14, 2.5, 0.5, true, 0}, {2, 0, 24, 14, -1.25, 3, false, 0},    // fractional
        {0, 0, 24, 14, 3, 0, false, 5},    {0, 0, 24, 14, 3, 1, true, -30},       // the frame buffer's own scroll
        {0, 0, 24, 14, 0, 0, true, 0, 0},  {0, 0, 24, 14, 2.5, 0.5, true, 0, 0},  // an empty tile reads all 0
        {0, 0, 24, 14, 0, 0, true, 0, 1},  {0, 0, 24, 14, 2.5, 0.5, true, 0, 1},  // and so does a 1-byte one
    };
    for (const auto& c : cases)
        for (bool withHook : {false, true})
            for (bool withIndexMap : {false, true}) {
                SCOPED_TRACE(testing::Message() << "at " << c.x << "," << c.y << " scroll " << c.scrollX << ","
                                                << c.scrollY << " wrap " << c.wrap << " hook " << withHook
                                                << " indexMap " << withIndexMap << " tile 6 bytes " << c.tile6Bytes);
                // Built afresh for each run, since tile 6 and the index map are changed on it.
                auto map = mapOf(4, 5, 3);
                // A fresh vector, so the empty one holds no buffer at all; one cut down would keep its old buffer.
                if (c.tile6Bytes >= 0)
                    map->tileset->tiles[6] =
                        std::make_shared<Tile>(4, std::vector<std::uint8_t>(std::size_t(c.tile6Bytes)));
                // Index 4 maps to 9, which the tileset lacks, and index 6, past the six entries,
                // maps to 0, which it has.
                if (withIndexMap) map->indexMap = std::vector<int>{0, 2, 1, 3, 9, 5};
                const Tilemap::ScanlineFunc hook = withHook ? Tilemap::ScanlineFunc([](int l, ScrollSetter& set) {
                    if (l % 3 == 1) set(l * 2.0, std::nullopt);
                })
                                                            : nullptr;
                CallFb want(24, 14), got(24, 14);
                want.scrollX = got.scrollX = c.fbScrollX;
                referenceDraw(want, *map, c.x, c.y, c.w, c.h, c.scrollX, c.scrollY, c.wrap, hook);
                Tilemap::drawTilemap(got, *map, c.x, c.y, c.w, c.h, c.scrollX, c.scrollY, c.wrap, hook);
                expectSame(want, got);
            }
}

TEST(TilemapFastPath, MapsWiderThanTheScreenWrapRoundTheSame) {
    // 90 columns of 2 pixels make a map 180 wide in a 200-wide buffer; with scroll 7, buffer
    // column 173 reaches map pixel 180 and wraps to 0.
    auto map = mapOf(2, 90, 4);
    CallFb want(200, 10), got(200, 10);
    referenceDraw(want, *map, 0, 0, 200, 10, 7, 0, true, nullptr);
    Tilemap::drawTilemap(got, *map, 0, 0, 200, 10, 7.0, 0.0, true);
    expectSame(want, got);
}

TEST(TileFastPath, DrawTileMatchesSetIndexPerPixel) {
    const auto ts = tiles(5, 4);
    const ColorMap map{{1, 0}, {2, 300}, {0, 7}};
    const int spots[][2] = {{0, 0}, {-2, -3}, {8, 4}, {3, 7}, {-6, 0}};
    for (int n = 0; n < 4; ++n)  // tile 3 is short
        for (const auto& at : spots)
            for (const ColorMap* m : {static_cast<const ColorMap*>(nullptr), &map}) {
                const Tile& tile = *ts->get(n);
                CallFb want(10, 8), got(10, 8);
                // Both buffers get the same scroll, so the direct setIndex calls and drawTile must
                // agree under it.
                want.scrollY = got.scrollY = 1;
                for (int r = 0; r < 5; ++r)
                    for (int col = 0; col < 5; ++col) {
                        const std::size_t i = std::size_t(col + r * 5);
                        // Pixels past a short tile's bytes read 0.
                        const int stored = i < tile.indecies.size() ? tile.indecies[i] : 0;
                        // Stored 0 is skipped before mapping, so the map's {0, 7} never writes,
                        // while {1, 0} writes 0.
                        if (stored != 0) want.setIndex(at[0] + col, at[1] + r, m ? m->get(stored) : stored);
                    }
                Tile::drawTile(got, tile, at[0], at[1], m);
                expectSame(want, got);
            }
}

}  // namespace
