#include "vek/text/Text.hpp"

#include <algorithm>
#include <limits>
#include <utility>

#include "vek/ColorMap.hpp"
#include "vek/display/FrameBuffer.hpp"
#include "vek/tiles/Tile.hpp"
#include "vek/tools/Numbers.hpp"

namespace vek::text {

Text::Text(std::shared_ptr<Font> font, std::u16string text, double x, double y, std::shared_ptr<ColorMap> colorMap)
    : font(std::move(font)), text(std::move(text)), colorMap(std::move(colorMap)), x(x), y(y) {}

void Text::render(display::FrameBuffer& fb) {
    const std::shared_ptr<Font> f = font;
    if (!f) return;
    drawText(fb, *f, text, tools::floorToInt(x), tools::floorToInt(y), colorMap.get());
}

namespace {
using i64 = std::int64_t;
using i128 = __int128;
using Runs = display::FrameBuffer::Runs;

constexpr i64 kIntMin = std::numeric_limits<int>::min();
constexpr i64 kIntMax = std::numeric_limits<int>::max();

// Sorted, disjoint ranges of glyph positions.
struct Ranges {
    int count = 0;
    i64 from[4] = {};
    i64 to[4] = {};
};

i128 floorDiv(i128 a, i128 b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }
i128 ceilDiv(i128 a, i128 b) { return -floorDiv(-a, b); }

// The positions k in [0, count) whose glyph, at pen p0 + k * step (step at least 1) and extent pixels
// wide, can put a pixel on the kept runs. The pen must be an int; a glyph covers pen .. pen + extent - 1
// modulo 2^32, as the rows and columns of a tile count, so a glyph just below the top of the int range
// also reaches its bottom.
Ranges landing(const Runs& kept, i128 p0, i64 step, i64 extent, i64 count) {
    Ranges out;
    if (extent <= 0 || count <= 0) return out;
    for (int r = 0; r < kept.count; ++r) {
        for (const i128 shift : {i128{0}, i128{1} << 32}) {
            const i128 lo = std::max<i128>(kept.from[r] + shift - extent + 1, kIntMin);
            const i128 hi = std::min<i128>(kept.to[r] + shift, kIntMax);
            if (lo > hi) continue;
            const i128 first = std::max<i128>(ceilDiv(lo - p0, step), 0);
            const i128 last = std::min<i128>(floorDiv(hi - p0, step), count - 1);
            if (first > last) continue;
            out.from[out.count] = static_cast<i64>(first);
            out.to[out.count] = static_cast<i64>(last);
            ++out.count;
        }
    }
    // Sorted and merged: a glyph in two of them is still drawn once, in order.
    std::pair<i64, i64> parts[4];
    for (int i = 0; i < out.count; ++i) {
        int at = i;
        for (; at > 0 && parts[at - 1].first > out.from[i]; --at) parts[at] = parts[at - 1];
        parts[at] = {out.from[i], out.to[i]};
    }
    Ranges merged;
    for (int i = 0; i < out.count; ++i) {
        const auto [from, to] = parts[i];
        if (merged.count > 0 && from <= merged.to[merged.count - 1] + 1) {
            merged.to[merged.count - 1] = std::max(merged.to[merged.count - 1], to);
        } else {
            merged.from[merged.count] = from;
            merged.to[merged.count] = to;
            ++merged.count;
        }
    }
    return merged;
}

// Pixels a tile can cover along either axis from its corner.
i64 extentOf(const tiles::Tile& t) {
    return t.size > 0 ? std::min<i64>(t.size, static_cast<i64>(t.indecies.size())) : 0;
}

// The first "\n" at or after from and before limit, else limit. In blocks tested without a branch, which
// the compiler turns into vector compares: passing over a line costs a small fraction of drawing it.
std::size_t lineEnd(std::u16string_view text, std::size_t from, std::size_t limit) {
    constexpr std::size_t kBlock = 32;
    const char16_t* units = text.data();
    std::size_t i = from;
    for (; i + kBlock <= limit; i += kBlock) {
        unsigned found = 0;
        for (std::size_t k = 0; k < kBlock; ++k) found |= static_cast<unsigned>(units[i + k] == u'\n');
        if (found) break;
    }
    for (; i < limit; ++i)
        if (units[i] == u'\n') return i;
    return limit;
}

bool isInt(i128 v) { return v >= kIntMin && v <= kIntMax; }

// Every code unit in turn: for texts no longer than the font's tile list, and for a pen that does not
// move right, where working out what lands would cost more than walking.
void drawEach(display::FrameBuffer& fb, const Font& font, std::u16string_view text, i64 x, i64 y,
              const ColorMap* colorMap) {
    const i64 s = font.tileset->tileSize;
    i128 px = x, py = y;
    for (const char16_t unit : text) {
        if (unit == u'\n') {
            px = x;
            py += s;
            continue;
        }
        if (isInt(px) && isInt(py)) {
            if (const tiles::Tile* tile = font.getTile(unit))
                tiles::Tile::drawTile(fb, *tile, static_cast<int>(px), static_cast<int>(py), colorMap);
        }
        px += s;
    }
}
}  // namespace

void Text::drawText(display::FrameBuffer& fb, const Font& font, std::u16string_view text, i64 x, i64 y,
                    const ColorMap* colorMap) {
    const i64 s = font.tileset->tileSize;
    const auto& tiles = font.tileset->tiles;
    if (s < 1 || text.size() <= tiles.size()) {
        drawEach(fb, font, text, x, y, colorMap);
        return;
    }
    i64 extent = 0;
    for (const auto& t : tiles)
        if (t) extent = std::max(extent, extentOf(*t));
    const i64 units = static_cast<i64>(text.size());
    // Line j starts at pen (x, y + j * s), and glyph k of every line sits at x + k * s.
    const Ranges lines = landing(fb.keptRows(), y, s, extent, units + 1);
    const Ranges glyphs = landing(fb.keptColumns(), x, s, extent, units);
    if (lines.count == 0 || glyphs.count == 0) return;
    const i64 lastLine = lines.to[lines.count - 1], lastGlyph = glyphs.to[glyphs.count - 1];
    std::size_t start = 0;
    int l = 0;
    for (i64 j = 0;; ++j) {
        while (l < lines.count && lines.to[l] < j) ++l;
        if (l == lines.count) return;
        const bool drawn = j >= lines.from[l];
        // The last line that can land need not be read past its last glyph that can.
        const std::size_t limit = drawn && j == lastLine
                                      ? static_cast<std::size_t>(std::min<i64>(units, start + lastGlyph + 1))
                                      : text.size();
        const std::size_t end = lineEnd(text, start, limit);
        if (drawn) {
            const i64 py = y + j * s;
            const i64 length = static_cast<i64>(end - start);
            for (int g = 0; g < glyphs.count; ++g) {
                for (i64 k = glyphs.from[g]; k <= std::min(glyphs.to[g], length - 1); ++k) {
                    if (const tiles::Tile* tile = font.getTile(text[start + static_cast<std::size_t>(k)]))
                        tiles::Tile::drawTile(fb, *tile, static_cast<int>(x + k * s), static_cast<int>(py), colorMap);
                }
            }
        }
        if (j == lastLine || end >= text.size()) return;
        start = end + 1;
    }
}

void Text::drawRepeated(display::FrameBuffer& fb, const tiles::Tile& tile, std::size_t count, int step, i64 x, i64 y,
                        const ColorMap* colorMap) {
    if (count == 0 || !isInt(y)) return;
    if (step < 1) {
        i128 px = x;
        for (std::size_t i = 0; i < count; ++i, px += step)
            if (isInt(px)) tiles::Tile::drawTile(fb, tile, static_cast<int>(px), static_cast<int>(y), colorMap);
        return;
    }
    const i64 extent = extentOf(tile);
    if (landing(fb.keptRows(), y, 1, extent, 1).count == 0) return;
    const Ranges glyphs = landing(fb.keptColumns(), x, step, extent, static_cast<i64>(count));
    for (int g = 0; g < glyphs.count; ++g)
        for (i64 k = glyphs.from[g]; k <= glyphs.to[g]; ++k)
            tiles::Tile::drawTile(fb, tile, static_cast<int>(x + k * step), static_cast<int>(y), colorMap);
}

}  // namespace vek::text
