#include "vek/tiles/Tilemap.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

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

// What drawing needs of a cell: whether it shows a tile, the tile's bytes, its colour map, and the offset
// of the square's pixel (px, py) in the tile, base + px * stepX + py * stepY. The flag is apart because an
// empty tile still draws (every pixel reads 0) and its bytes may well be a null pointer.
struct CellRun {
    bool hasTile = false;
    const std::uint8_t* data = nullptr;
    std::int64_t len = 0;
    const ColorMap* colors = nullptr;
    std::int64_t base = 0, stepX = 0, stepY = 0;
};

// pixelOffset, unrolled into a linear form: mirrored first, then turned clockwise.
CellRun cellRun(const TilemapCell* c, const Tileset& ts, const std::vector<int>* indexMap, const ColorMap* mapColors) {
    CellRun r;
    const Tile* tile = cellTile(c, ts, indexMap);
    if (!tile) return r;
    const std::int64_t s = ts.tileSize;
    r.hasTile = true;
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

// Stands in for a map whose colour map was set to null, so the pixel loops need no test for it.
const ColorMap kIdentity;

inline int tileByte(const Tile& tile, std::int64_t at) {
    return at >= 0 && at < static_cast<std::int64_t>(tile.indecies.size()) ? tile.indecies[std::size_t(at)] : 0;
}

// The lookups of the cells of one cell row, kept while the lines of a draw show that row. Only for draws
// without a per-line hook: the hook is the one place game code runs mid-draw and may change the map.
struct RowCache {
    static constexpr std::int64_t kCols = 64;  // the room is 16 cells wide, the console 32
    int row = -1;
    std::array<CellRun, kCols> runs;
    std::array<bool, kCols> known{};
};

// One screen line of a draw: the cell row it shows, the pixel row in those cells, and where it lands.
struct Line {
    display::FrameBuffer& fb;
    const Tileset& tileset;
    const std::vector<Tilemap::Cell>& cells;
    int rowLen;  // cells of the row that the map's width reaches
    const ColorMap* mapColors;
    const std::vector<int>* indexMap;
    std::int64_t cols, w64;          // the map's width in cells and in pixels
    int s, py, x, sy, kBegin, kEnd;  // kBegin..kEnd: the columns of the draw that land on the screen
    bool wrap;
    RowCache* cache;  // null when lookups must be made afresh

    CellRun cellRunAt(std::int64_t col) const {
        if (cache && col < RowCache::kCols) {
            if (!cache->known[std::size_t(col)]) {
                cache->runs[std::size_t(col)] = lookUp(col);
                cache->known[std::size_t(col)] = true;
            }
            return cache->runs[std::size_t(col)];
        }
        return lookUp(col);
    }
    CellRun lookUp(std::int64_t col) const {
        const TilemapCell* c = col < rowLen ? cells[std::size_t(col)].get() : nullptr;
        return cellRun(c, tileset, indexMap, mapColors);
    }
};

// n pixels of one cell from its tile offset `at`, at screen column sx; pixels that map to 0 are left out.
void drawRun(const Line& ln, const CellRun& cr, std::int64_t at, int sx, int n) {
    if (cr.len >= std::int64_t(ln.s) * ln.s) {
        // Every pixel of the run lies inside the tile.
        ln.fb.setIndexRow(sx, ln.sy, cr.data + at, static_cast<std::ptrdiff_t>(cr.stepX), n, cr.colors,
                          display::FrameBuffer::Skip::FinalZero);
        return;
    }
    // A tile shorter than its square reads as 0 past its end.
    for (int i = 0; i < n; ++i, at += cr.stepX) {
        const int p = cr.colors->get(at >= 0 && at < cr.len ? cr.data[at] : 0);
        if (p != 0) ln.fb.setIndex(sx + i, ln.sy, p);
    }
}

// Whole-pixel scroll: scroll + k is exact, so integer wrapping gives what fmod and floor give. The first
// column is wrapped once; then each cell's run of pixels is drawn with its lookups done once, coming round
// to column 0 at the map's right edge with wrap and stopping there without.
void drawWholeLine(const Line& ln, std::int64_t scroll) {
    std::int64_t u = scroll + ln.kBegin;
    if (ln.wrap) {
        if (u < 0) u = u % ln.w64 + ln.w64;
        if (u >= ln.w64) u %= ln.w64;
    }
    int k = ln.kBegin;
    if (u < 0) {  // left of the map without wrap
        if (-u >= ln.kEnd - k) return;
        k += static_cast<int>(-u);
        u = 0;
    }
    if (u >= ln.w64) return;
    std::int64_t col = u / ln.s;
    int px = static_cast<int>(u % ln.s);
    while (k < ln.kEnd) {
        const int run = std::min(ln.s - px, ln.kEnd - k);
        const CellRun cr = ln.cellRunAt(col);
        if (cr.hasTile) drawRun(ln, cr, cr.base + px * cr.stepX + ln.py * cr.stepY, ln.x + k, run);
        k += run;
        px = 0;
        if (++col == ln.cols) {
            if (!ln.wrap) break;
            col = 0;
        }
    }
}

// Fractional scroll: each column floors its own position. Consecutive positions inside one cell step
// through the tile and are drawn as one run.
void drawFractionalLine(const Line& ln, double scroll) {
    const double wF = static_cast<double>(ln.w64);
    std::int64_t nextU = -1;
    int px = 0;
    CellRun cr;
    std::int64_t at = 0, runAt = 0;
    int runFrom = 0, runLen = 0;
    auto flush = [&] {
        if (runLen > 0) drawRun(ln, cr, runAt, ln.x + runFrom, runLen);
        runLen = 0;
    };
    for (int k = ln.kBegin; k < ln.kEnd; ++k) {
        std::int64_t u;
        if (!wrapScroll(scroll + k, wF, ln.wrap, u)) {
            flush();
            nextU = -1;
            continue;
        }
        if (u == nextU && px + 1 < ln.s) {
            ++px;
            at += cr.stepX;
        } else {
            flush();
            px = static_cast<int>(u % ln.s);
            cr = ln.cellRunAt(u / ln.s);
            at = cr.base + px * cr.stepX + ln.py * cr.stepY;
        }
        nextU = u + 1;
        if (!cr.hasTile) continue;
        if (runLen == 0) {
            runFrom = k;
            runAt = at;
        }
        ++runLen;
    }
    flush();
}
}  // namespace

Tilemap::Tilemap(std::shared_ptr<Tileset> tileset, int hTiles, int vTiles, std::optional<double> width,
                 std::optional<double> height, std::shared_ptr<ColorMap> colorMap)
    : tileset(std::move(tileset)),
      hTiles(std::max(hTiles, 0)),
      vTiles(std::max(vTiles, 0)),
      colorMap(std::move(colorMap)) {
    if (!this->tileset) throw Error("A tile map needs a tileset");
    if (!this->colorMap) this->colorMap = std::make_shared<ColorMap>();
    this->width = width.value_or(static_cast<double>(this->hTiles) * this->tileset->tileSize);
    this->height = height.value_or(static_cast<double>(this->vTiles) * this->tileset->tileSize);
    map.emplace_back();  // one existing empty row, as a new map starts with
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

void Tilemap::place(int col, int row, Cell cell) { slot(col, row) = std::move(cell); }

Tilemap::Cell& Tilemap::slot(int col, int row) {
    if (!inBounds(col, row))
        throw Error("Out of tile map bounds (col: " + std::to_string(col) + ", line: " + std::to_string(row) +
                    ", size: " + std::to_string(hTiles) + " x " + std::to_string(vTiles) + ")");
    if (map.size() <= static_cast<std::size_t>(row)) map.resize(std::size_t(row) + 1);
    auto& cells = map[std::size_t(row)];
    if (cells.size() <= static_cast<std::size_t>(col)) cells.resize(std::size_t(col) + 1);
    return cells[std::size_t(col)];
}

void Tilemap::set(int col, int row, int index, bool flipX, bool flipY, bool rot90cw,
                  std::shared_ptr<ColorMap> cellColorMap, std::any data) {
    Cell& cell = slot(col, row);
    TilemapCell value{index, flipX, flipY, rot90cw, std::move(cellColorMap), std::move(data)};
    // A record no one else holds is rewritten where it is; a shared one stays as its other holders see it.
    if (cell && cell.use_count() == 1) {
        *cell = std::move(value);
    } else {
        cell = std::make_shared<TilemapCell>(std::move(value));
    }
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

void Tilemap::drawTilemap(display::FrameBuffer& fb, const Tilemap& tilemap, int x, int y, std::optional<int> widthArg,
                          std::optional<int> heightArg, std::optional<double> scrollXArg,
                          std::optional<double> scrollYArg, bool wrap, const ScanlineFunc& scanlineFunc) {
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
    if (s <= 0 || w64 <= 0 || h64 <= 0) return;  // nothing to show, and no remainder by 0
    const double hF = static_cast<double>(h64);
    const std::int64_t cols = tilemap.hTiles;  // the width in cells that w64 was worked out from

    // Off-screen columns are skipped whatever the scroll, so clip the column range once.
    const int fbW = fb.width(), fbH = fb.height();
    const int kBegin = static_cast<int>(std::clamp<std::int64_t>(-std::int64_t(x), 0, std::max(width, 0)));
    const int kEnd = static_cast<int>(std::clamp<std::int64_t>(std::int64_t(fbW) - x, 0, std::max(width, 0)));
    RowCache cache;

    for (int l = 0; l < height; ++l) {
        const std::int64_t sy64 = std::int64_t(y) + l;
        if (sy64 < 0 || sy64 >= fbH) continue;
        if (hook) hook(l, setScroll);

        std::int64_t t;
        if (!wrapScroll(scrollY + l, hF, wrap, t)) continue;
        const int cellRow = static_cast<int>(t / s);
        // Re-read after the hook, which may have changed the map.
        if (cellRow >= tilemap.vTiles || static_cast<std::size_t>(cellRow) >= tilemap.map.size()) continue;
        const auto& cells = tilemap.map[std::size_t(cellRow)];
        if (!hook && cache.row != cellRow) {
            cache.row = cellRow;
            cache.known.fill(false);
        }
        const int rowLen =
            static_cast<int>(std::min<std::size_t>(cells.size(), std::size_t(std::max(tilemap.hTiles, 0))));
        const Line line{fb,
                        *tileset,
                        cells,
                        rowLen,
                        tilemap.colorMap ? tilemap.colorMap.get() : &kIdentity,
                        tilemap.indexMap ? &*tilemap.indexMap : nullptr,
                        cols,
                        w64,
                        s,
                        static_cast<int>(t % s),
                        x,
                        static_cast<int>(sy64),
                        kBegin,
                        kEnd,
                        wrap,
                        hook ? nullptr : &cache};
        if (scrollX == std::floor(scrollX) && std::fabs(scrollX) < 1e15) {
            drawWholeLine(line, static_cast<std::int64_t>(scrollX));
        } else {
            drawFractionalLine(line, scrollX);
        }
    }
}

}  // namespace vek::tiles
