#include "vek/tiles/Tilemap.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <type_traits>

#include "vek/ColorMap.hpp"
#include "vek/Error.hpp"
#include "vek/display/FrameBuffer.hpp"
#include "vek/tools/Numbers.hpp"

namespace vek::tiles {

namespace {

// A scroll position as drawing reads it: wrapped into [0, size) when asked, then floored.
// False when it falls outside the map. floor(v) lies in [0, size) exactly when v does, and NaN fails too.
inline bool wrapScroll(double v, double size, bool wrap, std::int64_t& out) {
    if (wrap) {
        // Within one period of the map fmod returns v itself, or v - size, which is then exact: skip the call.
        if (v < 0) v = (v > -size ? v : std::fmod(v, size)) + size;
        if (v >= size) v = v < 2 * size ? v - size : std::fmod(v, size);
    }
    if (!(v >= 0.0 && v < size)) return false;
    out = static_cast<std::int64_t>(v);
    return true;
}

// The tile a cell shows, or nullptr when the cell draws nothing.
inline const Tile* cellTile(const TilemapCell* c, const Tileset& ts, const std::vector<int>* indexMap) {
    if (!c || c->index <= 0 || c->index > ts.numTiles()) return nullptr;
    int n = c->index;
    if (indexMap) n = static_cast<std::size_t>(n) < indexMap->size() ? (*indexMap)[std::size_t(n)] : 0;
    return ts.get(n);
}

// Byte offset in the tile of the square's pixel (px, py): the tile mirrored, then turned clockwise.
inline std::int64_t pixelOffset(const TilemapCell& c, int s, std::int64_t px, std::int64_t py) {
    std::int64_t sx = px, sy = py;
    if (c.rot90cw) {
        sx = py;
        sy = s - 1 - px;
    }
    if (c.flipX) sx = s - 1 - sx;
    if (c.flipY) sy = s - 1 - sy;
    if (sx < 0 || sy < 0) return -1;
    return sx + sy * s;
}

// What drawing needs of a cell: its tile's bytes (null when the cell draws nothing), its colour map, and
// the offset of the square's pixel (px, py) in the tile, base + px * stepX + py * stepY.
struct CellRun {
    const std::uint8_t* data = nullptr;
    std::int64_t len = 0;
    const ColorMap* colors = nullptr;
    std::int64_t base = 0, stepX = 0, stepY = 0;
    std::int64_t band = std::numeric_limits<std::int64_t>::min();   // the line or cell row it was read for
};

// Cells per row whose lookups a draw keeps; the room is 16 wide, the console 32.
constexpr std::int64_t kCachedCols = 64;
// Widest line gathered before it is written.
constexpr int kLineMax = 1024;

// pixelOffset, unrolled into a linear form: mirrored first, then turned clockwise.
CellRun cellRun(const TilemapCell* c, const Tileset& ts, const std::vector<int>* indexMap, const ColorMap* mapColors) {
    CellRun r;
    const Tile* tile = cellTile(c, ts, indexMap);
    if (!tile) return r;
    const std::int64_t s = ts.tileSize;
    r.data = tile->indecies.data();
    r.len = static_cast<std::int64_t>(tile->indecies.size());
    r.colors = c->colorMap ? c->colorMap.get() : mapColors;
    if (c->rot90cw) {
        // sx = py (mirrored by flipX), sy = s - 1 - px (mirrored by flipY).
        r.base = (c->flipX ? s - 1 : 0) + (c->flipY ? 0 : (s - 1) * s);
        r.stepX = c->flipY ? s : -s;
        r.stepY = c->flipX ? -1 : 1;
    } else {
        r.base = (c->flipX ? s - 1 : 0) + (c->flipY ? (s - 1) * s : 0);
        r.stepX = c->flipX ? -1 : 1;
        r.stepY = c->flipY ? -s : s;
    }
    return r;
}

// out[i] = the mapped index of from[i * step]; the indices are also or-ed into `seen`, which tells the
// caller whether any lies outside the byte range.
template <typename Out>
inline void gatherRun(Out* out, const std::uint8_t* from, std::ptrdiff_t step, int n, const ColorMap& colors,
                      int& seen) {
    int any = 0;
#pragma GCC unroll 4
    for (int i = 0; i < n; ++i) {
        const int p = colors.get(from[i * step]);
        any |= p;
        out[i] = static_cast<Out>(p);
    }
    seen |= any;
}

// Stands in for a map whose colour map was set to null, so the pixel loops need no test for it.
const ColorMap kIdentity;

inline int tileByte(const Tile& tile, std::int64_t at) {
    return at >= 0 && at < static_cast<std::int64_t>(tile.indecies.size()) ? tile.indecies[std::size_t(at)] : 0;
}

}  // namespace

Tilemap::Tilemap(std::shared_ptr<Tileset> tileset, int hTiles, int vTiles, std::optional<double> width,
                 std::optional<double> height, std::shared_ptr<ColorMap> colorMap)
    : tileset(std::move(tileset)), hTiles(std::max(hTiles, 0)), vTiles(std::max(vTiles, 0)), colorMap(std::move(colorMap)) {
    if (!this->tileset) throw Error("A tile map needs a tileset");
    if (!this->colorMap) this->colorMap = std::make_shared<ColorMap>();
    this->width = width.value_or(static_cast<double>(this->hTiles) * this->tileset->tileSize);
    this->height = height.value_or(static_cast<double>(this->vTiles) * this->tileset->tileSize);
    map.emplace_back();   // one existing empty row, as a new map starts with
    resize(hTiles, vTiles);
}

void Tilemap::resize(int newH, std::optional<int> newV) {
    hTiles = std::max(newH, 0);
    if (newV) vTiles = std::max(*newV, 0);
    const std::size_t rows = static_cast<std::size_t>(std::max(vTiles, 0));
    if (map.size() > rows) map.resize(rows);
    while (map.size() < rows) map.emplace_back(static_cast<std::size_t>(hTiles));
}

void Tilemap::clear() {
    const std::size_t rows = static_cast<std::size_t>(std::max(vTiles, 0));
    while (map.size() < rows) map.emplace_back(static_cast<std::size_t>(std::max(hTiles, 0)));
    for (std::size_t r = 0; r < rows; ++r) {
        auto& row = map[r];
        const std::size_t n = std::min(row.size(), static_cast<std::size_t>(std::max(hTiles, 0)));
        for (std::size_t c = 0; c < n; ++c) row[c] = nullptr;
    }
}

const TilemapCell* Tilemap::cellAt(int col, int row) const {
    if (!inBounds(col, row) || static_cast<std::size_t>(row) >= map.size()) return nullptr;
    const auto& cells = map[std::size_t(row)];
    return static_cast<std::size_t>(col) < cells.size() ? cells[std::size_t(col)].get() : nullptr;
}

Tilemap::Cell Tilemap::get(int col, int row) const {
    if (!inBounds(col, row) || static_cast<std::size_t>(row) >= map.size()) return nullptr;
    const auto& cells = map[std::size_t(row)];
    return static_cast<std::size_t>(col) < cells.size() ? cells[std::size_t(col)] : nullptr;
}

void Tilemap::place(int col, int row, Cell cell) {
    if (!inBounds(col, row))
        throw Error("Out of tile map bounds (col: " + std::to_string(col) + ", line: " + std::to_string(row) +
                    ", size: " + std::to_string(hTiles) + " x " + std::to_string(vTiles) + ")");
    if (map.size() <= static_cast<std::size_t>(row)) map.resize(std::size_t(row) + 1);
    auto& cells = map[std::size_t(row)];
    if (cells.size() <= static_cast<std::size_t>(col)) cells.resize(std::size_t(col) + 1);
    cells[std::size_t(col)] = std::move(cell);
}

void Tilemap::set(int col, int row, int index, bool flipX, bool flipY, bool rot90cw,
                  std::shared_ptr<ColorMap> cellColorMap, std::any data) {
    place(col, row,
          std::make_shared<TilemapCell>(TilemapCell{index, flipX, flipY, rot90cw, std::move(cellColorMap), std::move(data)}));
}

void Tilemap::empty(int col, int row) {
    if (!inBounds(col, row) || static_cast<std::size_t>(row) >= map.size()) return;
    auto& cells = map[std::size_t(row)];
    if (static_cast<std::size_t>(col) < cells.size()) cells[std::size_t(col)] = nullptr;
}

void Tilemap::fill(int index) {
    for (auto& row : map)
        for (auto& cell : row)
            if (cell) cell->index = index;
}

std::shared_ptr<Tilemap> Tilemap::clone() const {
    auto copy = std::make_shared<Tilemap>(tileset, hTiles, vTiles, std::nullopt, std::nullopt, colorMap);
    for (int row = 0; row < vTiles; ++row)
        for (int col = 0; col < hTiles; ++col)
            if (const TilemapCell* c = cellAt(col, row))
                copy->set(col, row, c->index, c->flipX, c->flipY, c->rot90cw, c->colorMap, c->data);
    return copy;
}

int Tilemap::readTilePixel(int col, int row, int px, int py) const {
    const TilemapCell* c = cellAt(col, row);
    if (!c) return 0;
    int n = c->index;
    if (indexMap) n = n >= 0 && static_cast<std::size_t>(n) < indexMap->size() ? (*indexMap)[std::size_t(n)] : 0;
    const Tile* tile = tileset->get(n);
    return tile ? tileByte(*tile, pixelOffset(*c, tileset->tileSize, px, py)) : 0;
}

void Tilemap::render(display::FrameBuffer& fb) {
    drawTilemap(fb, *this, tools::floorToInt(x), tools::floorToInt(y), tools::floorToInt(width),
                tools::floorToInt(height), scrollX, scrollY, wrap, scanlineFunc);
}

void Tilemap::drawTilemap(display::FrameBuffer& fb, const Tilemap& tilemap, int x, int y,
                          std::optional<int> widthArg, std::optional<int> heightArg,
                          std::optional<double> scrollXArg, std::optional<double> scrollYArg, bool wrap,
                          const ScanlineFunc& scanlineFunc) {
    const int width = widthArg.value_or(fb.width());
    const int height = heightArg.value_or(fb.height());
    double scrollX = scrollXArg.value_or(tilemap.scrollX);
    double scrollY = scrollYArg.value_or(tilemap.scrollY);
    ScrollSetter setScroll(scrollX, scrollY);

    // Held for the whole call: the per-line hook may replace the map's tileset or itself.
    const std::shared_ptr<Tileset> tileset = tilemap.tileset;
    const ScanlineFunc hook = scanlineFunc;
    if (!tileset) return;
    const int s = tileset->tileSize;
    const std::int64_t w64 = std::int64_t(s) * tilemap.hTiles;
    const std::int64_t h64 = std::int64_t(s) * tilemap.vTiles;
    if (s <= 0 || w64 <= 0 || h64 <= 0) return;   // nothing to show, and no remainder by 0
    const double wF = static_cast<double>(w64), hF = static_cast<double>(h64);
    const std::int64_t fullTile = std::int64_t(s) * s;
    const std::int64_t cols = tilemap.hTiles;   // the width in cells that w64 was worked out from
    const bool stable = !hook && fb.delivery() == display::FrameBuffer::Delivery::FromIndices;
    CellRun cache[kCachedCols];

    // Off-screen columns are skipped whatever the scroll, so clip the column range once.
    const int fbW = fb.width(), fbH = fb.height();
    const int kBegin = static_cast<int>(std::clamp<std::int64_t>(-std::int64_t(x), 0, std::max(width, 0)));
    const int kEnd = static_cast<int>(std::clamp<std::int64_t>(std::int64_t(fbW) - x, 0, std::max(width, 0)));
    // Without a call per pixel nothing runs between working out a line and writing it, so the line is
    // gathered first and handed over in one run.
    int line[kLineMax];
    std::uint8_t lineBytes[kLineMax];
    const bool gather = fb.delivery() == display::FrameBuffer::Delivery::FromIndices && kEnd - kBegin <= kLineMax;

    for (int l = 0; l < height; ++l) {
        const std::int64_t sy64 = std::int64_t(y) + l;
        if (sy64 < 0 || sy64 >= fbH) continue;
        const int sy = static_cast<int>(sy64);
        if (hook) hook(l, setScroll);

        std::int64_t t;
        if (!wrapScroll(scrollY + l, hF, wrap, t)) continue;
        const int cellRow = static_cast<int>(t / s);
        const int py = static_cast<int>(t % s);
        // Re-read after the hook, which may have changed the map.
        if (cellRow >= tilemap.vTiles || static_cast<std::size_t>(cellRow) >= tilemap.map.size()) continue;
        const auto& cells = tilemap.map[std::size_t(cellRow)];
        const int rowLen = static_cast<int>(std::min<std::size_t>(cells.size(), std::size_t(std::max(tilemap.hTiles, 0))));
        const ColorMap* mapColors = tilemap.colorMap ? tilemap.colorMap.get() : &kIdentity;
        const std::vector<int>* indexMap = tilemap.indexMap ? &*tilemap.indexMap : nullptr;

        // When no code of the caller's can run during the draw (no hook, no setPixel), nothing can change
        // the map, so a cell's lookups hold for every line of its row; otherwise for the one line only.
        const std::int64_t band = stable ? cellRow : -1 - std::int64_t(l);

        if (scrollX == std::floor(scrollX) && std::fabs(scrollX) < 1e15) {
            // Whole-pixel scroll: scrollX + k is exact, so integer wrapping gives what fmod and floor give.
            // The first column is wrapped once; then each cell's run of pixels is drawn with its lookups done
            // once, coming round to column 0 at the map's right edge with wrap and stopping there without.
            std::int64_t u = static_cast<std::int64_t>(scrollX) + kBegin;
            if (wrap) {
                if (u < 0) u = u % w64 + w64;
                if (u >= w64) u %= w64;
            }
            int k = kBegin;
            if (u < 0) {   // left of the map without wrap
                if (-u >= kEnd - k) continue;
                k += static_cast<int>(-u);
                u = 0;
            }
            if (u >= w64) continue;
            std::int64_t cellCol = u / s;
            int px = static_cast<int>(u % s);
            // The cell of column cellCol, its lookups kept for the band when it lies within the kept columns.
            auto cellAtCol = [&](std::int64_t col, CellRun& scratch) -> const CellRun* {
                const TilemapCell* c = col < rowLen ? cells[std::size_t(col)].get() : nullptr;
                if (col >= kCachedCols) return &(scratch = cellRun(c, *tileset, indexMap, mapColors));
                CellRun& slot = cache[col];
                if (slot.band != band) {
                    slot = cellRun(c, *tileset, indexMap, mapColors);
                    slot.band = band;
                }
                return &slot;
            };

            if (gather) {
                // The line's final indices first (0 where nothing is drawn), then written in one run: as bytes
                // when every index fits in one, which is what colour maps hold, else as whole indices.
                auto gatherLine = [&](auto* out, int& seen) -> int {
                    int kk = k, ppx = px;
                    std::int64_t col = cellCol;
                    while (kk < kEnd) {
                        const int run = std::min(s - ppx, kEnd - kk);
                        CellRun scratch;
                        const CellRun* cr = cellAtCol(col, scratch);
                        auto* o = out + (kk - k);
                        if (!cr->data) {
                            std::fill_n(o, run, 0);
                        } else {
                            const std::int64_t at = cr->base + ppx * cr->stepX + py * cr->stepY;
                            const std::ptrdiff_t step = static_cast<std::ptrdiff_t>(cr->stepX);
                            if (cr->len >= fullTile) {
                                gatherRun(o, cr->data + at, step, run, *cr->colors, seen);
                            } else {
                                std::int64_t a = at;
                                for (int i = 0; i < run; ++i, a += step) {
                                    const int p = cr->colors->get(a >= 0 && a < cr->len ? cr->data[a] : 0);
                                    seen |= p;
                                    o[i] = static_cast<std::remove_reference_t<decltype(*o)>>(p);
                                }
                            }
                        }
                        kk += run;
                        ppx = 0;
                        if (++col == cols) {
                            if (!wrap) break;
                            col = 0;
                        }
                    }
                    return kk;
                };
                int seen = 0;
                const int stop = gatherLine(lineBytes, seen);
                if ((seen & ~0xFF) == 0) {
                    fb.setIndexRow(x + k, sy, lineBytes, 1, stop - k, nullptr, display::FrameBuffer::Skip::StoredZero);
                } else {
                    gatherLine(line, seen);
                    fb.setIndexRow(x + k, sy, line, stop - k, display::FrameBuffer::Skip::FinalZero);
                }
                continue;
            }

            while (k < kEnd) {
                const int run = std::min(s - px, kEnd - k);
                CellRun scratch;
                const CellRun* cr = cellAtCol(cellCol, scratch);
                if (cr->data) {
                    const std::int64_t at = cr->base + px * cr->stepX + py * cr->stepY;
                    const int sx = x + k;
                    if (cr->len >= fullTile) {
                        // Every pixel of the run lies inside the tile.
                        fb.setIndexRow(sx, sy, cr->data + at, static_cast<std::ptrdiff_t>(cr->stepX), run,
                                       cr->colors, display::FrameBuffer::Skip::FinalZero);
                    } else {
                        std::int64_t a = at;
                        for (int i = 0; i < run; ++i, a += cr->stepX) {
                            const int p = cr->colors->get(a >= 0 && a < cr->len ? cr->data[a] : 0);
                            if (p != 0) fb.setIndex(sx + i, sy, p);
                        }
                    }
                }
                k += run;
                px = 0;
                if (++cellCol == cols) {
                    if (!wrap) break;
                    cellCol = 0;
                }
            }
            continue;
        }

        // Fractional scroll: each column floors its own position. Consecutive positions inside one cell
        // step through the tile without recomputing the cell.
        std::int64_t nextU = -1;
        int px = 0;
        const TilemapCell* c = nullptr;
        const Tile* tile = nullptr;
        const ColorMap* colors = nullptr;
        std::int64_t at = 0, step = 0, len = 0;
        for (int k = kBegin; k < kEnd; ++k) {
            std::int64_t u;
            if (!wrapScroll(scrollX + k, wF, wrap, u)) {
                nextU = -1;
                continue;
            }
            if (u == nextU && px + 1 < s) {
                ++px;
                at += step;
            } else {
                const int cellCol = static_cast<int>(u / s);
                px = static_cast<int>(u % s);
                c = cellCol < rowLen ? cells[std::size_t(cellCol)].get() : nullptr;
                tile = cellTile(c, *tileset, indexMap);
                if (tile) {
                    colors = c->colorMap ? c->colorMap.get() : mapColors;
                    at = pixelOffset(*c, s, px, py);
                    step = c->rot90cw ? (c->flipY ? s : -s) : (c->flipX ? -1 : 1);
                    len = static_cast<std::int64_t>(tile->indecies.size());
                }
            }
            nextU = u + 1;
            if (!tile) continue;
            const int p = colors->get(at >= 0 && at < len ? tile->indecies[std::size_t(at)] : 0);
            if (p != 0) fb.setIndex(x + k, sy, p);
        }
    }
}

}  // namespace vek::tiles
