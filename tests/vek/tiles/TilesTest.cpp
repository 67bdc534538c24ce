/*
 * Google Test cases pin down how tiles, tilesets and tile maps store, read and draw palette
 * indices, with IndexFb from the test support code as the frame buffer and kUntouched marking
 * pixels never written. Helpers build tilesets from a generated pattern or from explicit byte
 * lists, and read frame-buffer rectangles back in row order. Tile cases cover writes, yanks and
 * single-tile drawing; Tileset cases cover size checks and cutting images; Tilemap cases cover
 * cell records, resizing, colour maps, wrap, scroll, per-line scroll callbacks, flips, rotation
 * and cloning, mostly against hand-traced index lists.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "support/IndexFb.hpp"
#include "vek/ColorMap.hpp"
#include "vek/Error.hpp"
#include "vek/tiles/Tile.hpp"
#include "vek/tiles/Tilemap.hpp"
#include "vek/tiles/Tileset.hpp"

using namespace vek;
using namespace vek::tiles;
using testing::ElementsAreArray;
using testing::ThrowsMessage;

namespace {

using support::IndexFb;
using support::kUntouched;

std::shared_ptr<Tileset> setOf(int size, int count, int base = 1) {
    // Tile n holds base + n + pixel position, except pixel 0, which is stored 0 (transparent).
    auto ts = std::make_shared<Tileset>(size, 16, 16);
    for (int n = 0; n < count; ++n) {
        std::vector<std::uint8_t> px(std::size_t(size * size));
        // Tile n pixel i is base + 10n + i for i from 1 up, and pixel 0 stays 0; with size 2 and
        // base 1, tile 1 is 0 12 / 13 14. Tiles are appended in order, so get(n) returns the n-th
        // one.
        for (int i = 1; i < size * size; ++i) px[std::size_t(i)] = std::uint8_t(base + n * 10 + i);
        ts->createTile(px);
    }
    return ts;
}

// Tiles keep the given order; tests drawing through a tile map put a blank tile first, because
// cell index 0 is never drawn.
std::shared_ptr<Tileset> solid(int size, std::vector<std::vector<std::uint8_t>> tiles) {
    auto ts = std::make_shared<Tileset>(size, 16, 16);
    for (auto& t : tiles) ts->createTile(t);
    return ts;
}

// Reads the rectangle row by row, matching the flat row-major lists the tests expect.
std::vector<int> region(const IndexFb& fb, int x, int y, int w, int h) {
    std::vector<int> out;
    for (int r = y; r < y + h; ++r)
        for (int c = x; c < x + w; ++c) out.push_back(fb.at(c, r));
    return out;
}

}  // namespace

TEST(Tile, WritesOutsideAreIgnoredAndYankCopiesOnlyInsideBothBuffers) {
    Tile t(2);
    t.setIndex(1, 1, 7);
    t.setIndex(2, 0, 9);  // column past the edge would land in the next row
    t.setIndex(-1, 0, 9);
    t.setIndex(0, 2, 9);
    // Only (1, 1) was inside the 2 x 2 tile, so only the last of the row-major bytes changed.
    EXPECT_THAT(t.indecies, ElementsAreArray({0, 0, 0, 7}));
    t.fill(3);
    EXPECT_THAT(t.indecies, ElementsAreArray({3, 3, 3, 3}));

    const std::vector<std::uint8_t> img = {1, 2, 3, 4, 5, 6};  // 3 x 2
    Tile inside(2);
    // Copies the 2 x 2 block at column 1 of the 3-wide image: 2, 3 from row 0 and 5, 6 from row 1.
    inside.yank(img, 3, 1, 0);
    EXPECT_THAT(inside.indecies, ElementsAreArray({2, 3, 5, 6}));
    Tile past(2);
    past.fill(8);
    past.yank(img, 3, 2, 1);  // second row of the block lies past the image
    // Only image position (2, 1), value 6, exists; the other three bytes keep the fill 8.
    EXPECT_THAT(past.indecies, ElementsAreArray({6, 8, 8, 8}));
    past.yank(img, 3, -1, 0);  // left of the buffer's start
    // From x -1, tile (0, 0) falls at offset -1 before the buffer and keeps 6; (1, 0), (0, 1) and
    // (1, 1) read offsets 0, 2 and 3, so (0, 1) reads the end of row 0.
    EXPECT_THAT(past.indecies, ElementsAreArray({6, 1, 3, 4}));

    // A negative size is rejected with vek::Error.
    EXPECT_THROW(Tile(-1), Error);
}

TEST(Tile, DrawTileSkipsStoredZeroThenWritesWhatTheMapGives) {
    // Pixels: 0 3 / 3 5, plus a buffer one byte short for the second tile.
    const Tile t(2, {0, 3, 3, 5});
    ColorMap hide{{3, 0}};
    IndexFb fb(4, 2);
    // Stored 0 is skipped before the map is consulted, but the 3s, mapped to 0, are written as 0:
    // drawTile does not treat a mapped 0 as transparent.
    Tile::drawTile(fb, t, 0, 0, &hide);
    // The buffer holds three bytes, so this tile's pixel (1, 1) is left untouched.
    Tile::drawTile(fb, Tile(2, {4, 4, 4}), 2, 0);
    EXPECT_THAT(region(fb, 0, 0, 4, 2), ElementsAreArray({kUntouched, 0, 4, 4, 0, 5, 4, kUntouched}));

    // Through a tile map the same map hides those pixels instead.
    auto ts = solid(2, {{0, 0, 0, 0}, {0, 3, 3, 5}});
    Tilemap m(ts, 1, 1, std::nullopt, std::nullopt, std::make_shared<ColorMap>(hide));
    m.set(0, 0, 1);
    IndexFb fb2(2, 2);
    m.render(fb2);
    // Through the tile map the value is tested for 0 after mapping, so both 3s become transparent
    // and only 5 is written.
    EXPECT_THAT(region(fb2, 0, 0, 2, 2), ElementsAreArray({kUntouched, kUntouched, kUntouched, 5}));
    m.colorMap = nullptr;  // no map at all: the stored indices
    m.render(fb2);
    EXPECT_THAT(region(fb2, 0, 0, 2, 2), ElementsAreArray({kUntouched, 3, 3, 5}));
}

TEST(Tilemap, ColourMapsApplyBeforeTransparency) {
    auto ts = solid(2, {{0, 0, 0, 0}, {0, 1, 4, 0}});
    auto m = std::make_shared<Tilemap>(ts, 3, 1, std::nullopt, std::nullopt,
                                       std::make_shared<ColorMap>(ColorMap{{0, 5}, {1, 3}, {4, 6}}));
    m->set(0, 0, 1);                                                                     // map's own colour map
    m->set(1, 0, 1, false, false, false, std::make_shared<ColorMap>(ColorMap{{1, 2}}));  // replaces it
    m->set(2, 0, 0);                                                                     // index 0: never drawn
    IndexFb fb(8, 2);
    m->render(fb);
    // Cell 0 uses the map's colour map, so stored 0 is painted 5. Cell 1's map replaces it
    // entirely: 1 becomes 2, 4 has no entry and stays 4, 0 stays 0 and is skipped. Cell 2's index
    // 0 paints nothing, though the map would turn 0 into 5.
    EXPECT_THAT(region(fb, 0, 0, 8, 2),
                ElementsAreArray({5, 3, kUntouched, 2, kUntouched, kUntouched, kUntouched, kUntouched, 6, 5, 4,
                                  kUntouched, kUntouched, kUntouched, kUntouched, kUntouched}));
}

TEST(Tilemap, CellIndexMustNameATile) {
    auto ts = setOf(1, 10);  // 1-px tiles: tile n is pixel 0, stored 0 -> use a painting map
    auto m =
        std::make_shared<Tilemap>(ts, 13, 1, std::nullopt, std::nullopt, std::make_shared<ColorMap>(ColorMap{{0, 7}}));
    for (int i = 0; i <= 12; ++i) m->set(i, 0, i == 12 ? -1 : i);
    IndexFb fb(13, 1);
    m->render(fb);
    std::vector<int> want(13, 7);
    // Ten tiles give indices 0 to 9; index 0, index 10 (equal to numTiles but naming no tile), 11
    // and -1 are skipped, and every other cell paints 7 through the map.
    for (int i : {0, 10, 11, 12}) want[std::size_t(i)] = kUntouched;
    EXPECT_THAT(region(fb, 0, 0, 13, 1), ElementsAreArray(want));

    // An index map can send a cell to tile 0, and sends indices past its end there too.
    auto two = solid(1, {{4}, {5}});
    Tilemap im(two, 3, 1);
    // Both entries send to tile 0, so cells naming 1 or 2 show tile 0's value 4.
    im.indexMap = std::vector<int>{0, 0};
    im.set(0, 0, 1);
    im.set(1, 0, 2);  // past the index map's end: tile 0; still within numTiles
    im.set(2, 0, 3);  // greater than numTiles: skipped before the index map is read
    IndexFb fb2(3, 1);
    im.render(fb2);
    EXPECT_THAT(region(fb2, 0, 0, 3, 1), ElementsAreArray({4, 4, kUntouched}));
}

TEST(Tileset, ChecksSizesWithExactMessages) {
    Tileset ts(4, 16, 16);
    EXPECT_THAT([&] { ts.createTile(std::vector<std::uint8_t>(15)); },
                ThrowsMessage<Error>("Invalid data size for the tile (4 x 4 = 16 bytes expected)"));
    EXPECT_THAT([&] { ts.fromBytes(std::vector<std::uint8_t>(100), 10, 9); },
                ThrowsMessage<Error>("Invalid data size: expecting 90, got: 100"));
    // Both failed calls leave the set empty, so size checks run before any tile is added.
    EXPECT_EQ(ts.numTiles(), 0);
    // Asking for a missing tile returns nullptr rather than throwing.
    EXPECT_EQ(ts.get(0), nullptr);

    Tileset eight(8, 16, 16);
    eight.createTile(std::vector<std::uint8_t>(64, 1));
    std::vector<std::uint8_t> img(240);
    for (int i = 0; i < 240; ++i) img[std::size_t(i)] = std::uint8_t(i);
    eight.fromBytes(img, 20, 12);  // one row of two whole tiles; the partial ones are left out
    ASSERT_EQ(eight.numTiles(), 3);
    // Cut tiles follow the createTile one at indices 1 and 2; byte 9 is image offset 1 * 20 + 1 =
    // 21.
    EXPECT_EQ(eight.get(1)->indecies[9], 21);  // (1, 1) of the first cut tile
    // The second cut tile starts 8 columns in; its last byte is row 7, column 8 + 7 = 15.
    EXPECT_EQ(eight.get(2)->indecies[0], 8);
    EXPECT_EQ(eight.get(2)->indecies[63], 7 * 20 + 15);

    // Size 0 is rejected like a negative size.
    EXPECT_THROW(Tileset(0, 16, 16), Error);
}

TEST(Tileset, BuildsFromTilesStoredBackToBack) {
    std::vector<std::uint8_t> bytes(8);
    for (int i = 0; i < 8; ++i) bytes[std::size_t(i)] = std::uint8_t(i + 1);
    // Consecutive 4-byte runs become tiles: bytes 1 to 4 are tile 0, 5 to 8 tile 1.
    Tileset ts(2, bytes);
    ASSERT_EQ(ts.numTiles(), 2);
    EXPECT_THAT(ts.get(1)->indecies, ElementsAreArray({5, 6, 7, 8}));
    EXPECT_EQ(ts.hTiles, 16);
    bytes.push_back(9);
    // Nine bytes are not a whole number of tiles and fail with the same message createTile gives
    // for a wrong-sized tile.
    EXPECT_THAT([&] { Tileset(2, bytes); },
                ThrowsMessage<Error>("Invalid data size for the tile (2 x 2 = 4 bytes expected)"));
}

TEST(Tilemap, CellAccessAndBounds) {
    auto ts = setOf(2, 2);
    Tilemap m(ts, 10, 4);
    EXPECT_THAT([&] { m.place(10, 3, std::make_shared<TilemapCell>()); },
                ThrowsMessage<Error>("Out of tile map bounds (col: 10, line: 3, size: 10 x 4)"));
    EXPECT_THROW(m.set(-1, 0, 1), Error);
    // Outside the grid, get returns nullptr and empty does nothing, unlike place and set, which
    // throw.
    EXPECT_EQ(m.get(10, 3), nullptr);
    m.empty(10, 3);
    // Pixel sizes are tile counts times tile size: 10 x 2 = 20 wide, 4 x 2 = 8 high.
    EXPECT_EQ(m.pixelWidth(), 20);
    EXPECT_EQ(m.width, 20);
    EXPECT_EQ(m.height, 8);

    // A record placed in two maps is one record.
    auto cell = std::make_shared<TilemapCell>();
    cell->index = 1;
    Tilemap other(ts, 1, 1);
    m.place(0, 0, cell);
    other.place(0, 0, cell);
    // fill rewrites the existing record in place, so the index written through other shows in m.
    other.fill(2);
    EXPECT_EQ(m.get(0, 0)->index, 2);
    m.empty(0, 0);
    EXPECT_EQ(m.get(0, 0), nullptr);
}

TEST(Tilemap, SetRewritesARecordNoOneElseHoldsAndReplacesAShared) {
    auto ts = setOf(2, 2);
    Tilemap m(ts, 2, 1);
    auto own = std::make_shared<ColorMap>();
    m.set(0, 0, 1, true, false, true, own, 5);
    const TilemapCell* first = m.get(0, 0).get();
    // With only an index, set resets flips, rotation, colour map and data; since only the map
    // holds the record, the same object is reused.
    m.set(0, 0, 2);
    EXPECT_EQ(m.get(0, 0).get(), first);  // rewritten where it is
    EXPECT_EQ(m.get(0, 0)->index, 2);
    EXPECT_FALSE(m.get(0, 0)->flipX || m.get(0, 0)->rot90cw);
    EXPECT_EQ(m.get(0, 0)->colorMap, nullptr);
    EXPECT_FALSE(m.get(0, 0)->data.has_value());

    // Someone still holds the record: it keeps what it showed, the map gets a new one.
    const auto held = m.get(0, 0);
    // Copying the map copies the cell pointers, so copy shares the record with m and held.
    Tilemap copy = m;
    // With other holders, set installs a new record and leaves the old one showing index 2.
    m.set(0, 0, 1, false, true);
    EXPECT_NE(m.get(0, 0), held);
    EXPECT_EQ(held->index, 2);
    EXPECT_EQ(copy.get(0, 0), held);
    EXPECT_TRUE(m.get(0, 0)->flipY);
}

TEST(Tilemap, ResizeKeepsRowsAndClearEmptiesTheGrid) {
    auto ts = setOf(1, 2);
    Tilemap m(ts, 5, 2);
    m.set(4, 0, 1);
    // Shrinking keeps 2 lines and only hides column 4: fill still reaches it, and widening again
    // shows it with index 7.
    m.resize(3);
    EXPECT_EQ(m.vTiles, 2);
    EXPECT_EQ(m.get(4, 0), nullptr);
    m.fill(7);  // reaches the hidden cell too
    m.resize(5);
    ASSERT_NE(m.get(4, 0), nullptr);
    EXPECT_EQ(m.get(4, 0)->index, 7);
    m.resize(5, 3);
    m.set(4, 2, 1);
    m.clear();
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 5; ++c) EXPECT_EQ(m.get(c, r), nullptr);

    // A grid of no cells draws nothing, whatever the scroll.
    m.resize(-2, -1);
    // Negative sizes give an empty grid.
    EXPECT_EQ(m.hTiles, 0);
    IndexFb fb(4, 4);
    // Neither an emptied grid, at any scroll, nor one built 0 x 0 may write any pixel.
    Tilemap::drawTilemap(fb, m, 0, 0, std::nullopt, std::nullopt, -3.5, 7.0);
    Tilemap empty(ts, 0, 0);
    Tilemap::drawTilemap(fb, empty, 0, 0);
    EXPECT_TRUE(fb.pixels.empty());
}

TEST(Tilemap, WrapRepeatsTheMapAndNoWrapLeavesTheRestUntouched) {
    auto ts = setOf(8, 4);
    Tilemap m(ts, 2, 2);
    m.set(0, 0, 1);
    m.set(1, 0, 2);
    m.set(0, 1, 3, true);
    m.set(1, 1, 1, false, true, true);
    // Four 8-pixel tiles on a 2 x 2 grid make a 16 x 16 map drawn into a 32 x 32 area.
    IndexFb wrapped(32, 32), plain(32, 32);
    Tilemap::drawTilemap(wrapped, m, 0, 0, 32, 32);
    Tilemap::drawTilemap(plain, m, 0, 0, 32, 32, std::nullopt, std::nullopt, false);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // With wrap the map repeats every 16 pixels on both axes; without it everything from x
            // or y 16 on stays untouched.
            ASSERT_EQ(wrapped.at(x, y), plain.at(x % 16, y % 16)) << x << "," << y;
            if (x >= 16 || y >= 16) {
                ASSERT_EQ(plain.at(x, y), kUntouched);
            }
        }
    // Cell (0, 0) holds tile 1 unflipped, whose pixel 1 is 1 + 10 + 1 = 12.
    EXPECT_EQ(plain.at(1, 0), 12);  // tile 1, pixel 1
}

TEST(Tilemap, NegativeScrollShowsTheLastRowOnlyWithWrap) {
    auto ts = setOf(2, 2);  // tile 1: 0 12 / 13 14
    Tilemap m(ts, 1, 2, std::nullopt, std::nullopt, std::make_shared<ColorMap>(ColorMap{{0, 5}}));
    m.set(0, 0, 1);
    m.set(0, 1, 1, true);  // bottom cell mirrored: 12 0 / 14 13
    m.scrollX = -1;
    m.scrollY = -1;
    IndexFb fb(2, 2), noWrap(2, 2);
    // The map is 2 x 4 pixels; scroll -1 takes screen (0, 0) to map (1, 3), the mirrored bottom
    // cell's 13, and screen (1, 1) to map (0, 0), stored 0 painted 5.
    m.render(fb);
    // Line 0 shows the map's last pixel row, column 0 its last pixel column.
    EXPECT_THAT(region(fb, 0, 0, 2, 2), ElementsAreArray({13, 14, 12, 5}));
    m.wrap = false;
    m.render(noWrap);
    // Without wrap only screen (1, 1) lands inside the map.
    EXPECT_THAT(region(noWrap, 0, 0, 2, 2), ElementsAreArray({kUntouched, kUntouched, kUntouched, 5}));
}

TEST(Tilemap, ScanlineFunctionSetsTheScrollForTheRestOfTheDraw) {
    auto ts = setOf(4, 2);
    Tilemap m(ts, 4, 4);
    // Tiles 1 and 2 alternate like a checkerboard, so a horizontal shift changes what each line
    // shows.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) m.set(c, r, 1 + (c + r) % 2);
    m.scrollY = 3;
    std::vector<int> lines;
    // Called once per drawn line with its index; it sets scrollX to twice the line and leaves
    // scrollY as it is.
    m.scanlineFunc = [&](int l, ScrollSetter& set) {
        lines.push_back(l);
        set(l * 2.0, std::nullopt);
    };
    m.y = -2;  // lines 0 and 1 are above the screen: no call for them
    IndexFb sheared(16, 12), ref(16, 12);
    m.render(sheared);
    EXPECT_THAT(lines, ElementsAreArray({2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
    for (int l = 2; l < 14; ++l) {
        // Line l lands on screen row l - 2 and reads map row scrollY + l = 3 + l with horizontal
        // scroll 2l, so the callback shifts only the horizontal scroll.
        Tilemap::drawTilemap(ref, m, 0, l - 2, 16, 1, l * 2.0, 3.0 + l);
        EXPECT_EQ(region(sheared, 0, l - 2, 16, 1), region(ref, 0, l - 2, 16, 1)) << "line " << l;
    }
}

TEST(Tilemap, ReadTilePixelMirrorsThenTurns) {
    // a b / c d
    auto ts = solid(2, {{0, 0, 0, 0}, {1, 2, 3, 4}});
    struct Case {
        bool flipX, flipY, rot;
        std::vector<int> shown;
    };
    // Rows list the shown pixels for a b / c d = 1 2 / 3 4. A clockwise turn puts c a on top;
    // flipX first mirrors to b a / d c, which then turns to d b / c a.
    const Case cases[] = {
        {false, false, false, {1, 2, 3, 4}}, {false, false, true, {3, 1, 4, 2}}, {true, false, false, {2, 1, 4, 3}},
        {true, false, true, {4, 2, 3, 1}},   {false, true, false, {3, 4, 1, 2}},
    };
    for (const auto& k : cases) {
        Tilemap m(ts, 1, 1);
        m.set(0, 0, 1, k.flipX, k.flipY, k.rot);
        std::vector<int> got;
        for (int py = 0; py < 2; ++py)
            for (int px = 0; px < 2; ++px) got.push_back(m.readTilePixel(0, 0, px, py));
        EXPECT_EQ(got, k.shown) << k.flipX << k.flipY << k.rot;
    }
    Tilemap m(ts, 1, 1);
    EXPECT_EQ(m.readTilePixel(0, 0, 0, 0), 0);  // empty cell
    m.set(0, 0, 5);
    EXPECT_EQ(m.readTilePixel(0, 0, 0, 0), 0);  // no such tile
    m.set(0, 0, 1);
    // Row 2 lies outside a 2-pixel tile, so the read returns 0.
    EXPECT_EQ(m.readTilePixel(0, 0, 0, 2), 0);  // past the tile's bytes
}

// Every flip and turn, fractional and whole scroll, with and without wrap: the screen must show exactly
// what readTilePixel and the colour map say, pixel by pixel.
TEST(Tilemap, DrawingMatchesReadTilePixelForEveryOrientationAndScroll) {
    // Three 3-pixel tiles make a 12 x 9 pixel map on the 4 x 3 grid.
    auto ts = setOf(3, 3);
    ts->tiles[2]->indecies.resize(5);  // a short tile buffer reads 0 past its end
    // Stored 0 is painted 9, while 14 (tile 1, pixel 3) maps to 0 and is left untouched.
    auto cm = std::make_shared<ColorMap>(ColorMap{{0, 9}, {14, 0}});
    Tilemap m(ts, 4, 3, std::nullopt, std::nullopt, cm);
    int n = 0;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c, ++n)
            if (n != 5) m.set(c, r, 1 + n % 2 + (n == 7), n & 1, n & 2, n & 4);
    const int W = 12, H = 9;
    for (bool wrap : {true, false})
        for (double sx : {0.0, 2.0, 2.5, -4.0, -3.25, -30.5, 13.0, 40.75})
            for (double sy : {0.0, -1.0, 5.5}) {
                IndexFb fb(20, 14);
                // The area starts at screen x -1, so its column 0 falls off screen and is skipped
                // below.
                Tilemap::drawTilemap(fb, m, -1, 1, 18, 12, sx, sy, wrap);
                for (int k = 0; k < 18; ++k)
                    for (int l = 0; l < 12; ++l) {
                        const int scrX = k - 1, scrY = l + 1;
                        if (scrX < 0 || scrY >= 14) continue;
                        double u = sx + k, t = sy + l;
                        if (wrap) {
                            // Two steps bring u into [0, W): -3.25 becomes fmod -3.25 + 12 = 8.75,
                            // column 8 of cell 2, while -12 becomes 12 and the second step brings
                            // it to 0.
                            u = u < 0 ? std::fmod(u, W) + W : u;
                            u = u >= W ? std::fmod(u, W) : u;
                            t = t < 0 ? std::fmod(t, H) + H : t;
                            t = t >= H ? std::fmod(t, H) : t;
                        }
                        const int ui = int(std::floor(u)), ti = int(std::floor(t));
                        int want = kUntouched;
                        const auto cell = ui >= 0 && ui < W && ti >= 0 && ti < H ? m.get(ui / 3, ti / 3) : nullptr;
                        // A pixel is expected only from a non-empty cell whose index lies in 1 to
                        // numTiles and names a tile; its mapped value is written unless it is 0.
                        if (cell && cell->index > 0 && cell->index <= ts->numTiles() && ts->get(cell->index)) {
                            const int p = cm->get(m.readTilePixel(ui / 3, ti / 3, ui % 3, ti % 3));
                            if (p != 0) want = p;
                        }
                        ASSERT_EQ(fb.at(scrX, scrY), want)
                            << "wrap " << wrap << " scroll " << sx << "," << sy << " at " << scrX << "," << scrY;
                    }
            }
}

TEST(Tilemap, RenderUsesFlooredAreaAndCloneResetsTheView) {
    auto ts = setOf(2, 2);
    auto cellMap = std::make_shared<ColorMap>();
    Tilemap m(ts, 2, 1);
    m.set(0, 0, 1, false, true, true, cellMap, std::string("door"));
    m.x = 1.7;
    m.y = -0.5;  // floors to -1: the tile's top row is above the screen
    // Width 2.9 floors to 2, so only screen columns 1 and 2, from x 1, belong to the view.
    m.width = 2.9;
    m.scrollX = 1;
    m.wrap = false;
    IndexFb fb(6, 3);
    m.render(fb);
    // Screen (1, 0) shows map pixel (1, 1): scrollX 1 plus view column 0, and row 0 minus y -1.
    // Column 2 reaches empty cell (1, 0), and screen row 1 reaches map row 2, past the 2-pixel map
    // with wrap off.
    EXPECT_THAT(region(fb, 0, 0, 6, 1), ElementsAreArray({kUntouched, m.readTilePixel(0, 0, 1, 1), kUntouched,
                                                          kUntouched, kUntouched, kUntouched}));
    EXPECT_EQ(fb.at(1, 1), kUntouched);

    // clone shares the map's colour map pointer but resets position, scroll, wrap and width, width
    // going back to 2 x 2 = 4.
    auto copy = m.clone();
    EXPECT_EQ(copy->colorMap, m.colorMap);
    EXPECT_EQ(copy->x, 0);
    EXPECT_EQ(copy->scrollX, 0);
    EXPECT_TRUE(copy->wrap);
    EXPECT_EQ(copy->width, 4);
    EXPECT_EQ(copy->get(1, 0), nullptr);
    const auto c = copy->get(0, 0);
    ASSERT_NE(c, nullptr);
    // Each cell is a new record with the same index, flips, rotation, cell colour map pointer and
    // data.
    EXPECT_NE(c, m.get(0, 0));
    EXPECT_EQ(c->index, 1);
    EXPECT_FALSE(c->flipX);
    EXPECT_TRUE(c->flipY);
    EXPECT_TRUE(c->rot90cw);
    EXPECT_EQ(c->colorMap, cellMap);
    EXPECT_EQ(std::any_cast<std::string>(c->data), "door");
}
