/*
 * Draws text as tiles. Text::render floors its double position and passes its font, lines and
 * colour map to drawText, which takes one of two ways. Fonts with a tile size below 1, and texts
 * with no more code units than the font has tiles, go unit by unit through drawEach. Longer texts
 * use Walk to find which line indices and glyph columns can land on the buffer's kept rows and
 * columns, and only those are drawn. drawRepeated applies the same column search to copies of a
 * single tile.
 */
#include "vek/text/Text.hpp"

#include <algorithm>
#include <string_view>
#include <utility>

#include "vek/ColorMap.hpp"
#include "vek/display/FrameBuffer.hpp"
#include "vek/display/Walk.hpp"
#include "vek/tiles/Tile.hpp"
#include "vek/tools/Numbers.hpp"
#include "vek/tools/WideInts.hpp"

namespace vek::text {

Text::Text(std::shared_ptr<Font> font, std::u16string text, double x, double y, std::shared_ptr<ColorMap> colorMap)
    : font(std::move(font)), text(std::move(text)), colorMap(std::move(colorMap)), x(x), y(y) {}

void Text::render(display::FrameBuffer& fb) {
    // A local owner keeps the font alive for the whole draw.
    const std::shared_ptr<Font> f = font;
    if (!f) return;
    drawText(fb, *f, text, tools::floorToInt(x), tools::floorToInt(y), colorMap.get());
}

namespace {
using display::Walk;
using tools::i128;
using tools::i64;
using tools::isInt;

// Pixels a tile can cover along either axis from its corner.
i64 extentOf(const tiles::Tile& t) {
    // The extent is the tile size capped by the length of indecies, and a size of 0 or below
    // covers nothing. For example, size 8 with 64 indices gives 8.
    return t.size > 0 ? std::min<i64>(t.size, static_cast<i64>(t.indecies.size())) : 0;
}

// Every code unit in turn: for texts no longer than the font's tile list, where working out what lands
// would cost more than walking.
void drawEach(display::FrameBuffer& fb, const Font& font, std::u16string_view text, i64 x, i64 y,
              const ColorMap* colorMap) {
    const i64 s = font.tileset->tileSize;
    // The pens are 128-bit so that adding s once per unit to a 64-bit start cannot overflow. A pen
    // that isInt rejects is skipped but still advances.
    i128 px = x, py = y;
    for (const char16_t unit : text) {
        if (unit == u'\n') {
            px = x;
            // A newline draws nothing; it moves down one tile size and back to x.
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

void Text::drawText(display::FrameBuffer& fb, const Font& font, const Lines& lines, i64 x, i64 y,
                    const ColorMap* colorMap) {
    const std::u16string& text = lines.text();
    const i64 s = font.tileset->tileSize;
    const auto& tiles = font.tileset->tiles;
    // The Walk search below needs a step of at least 1, so a smaller tile size always takes the
    // unit-by-unit path.
    if (s < 1 || text.size() <= tiles.size()) {
        drawEach(fb, font, text, x, y, colorMap);
        return;
    }
    // The widest reach of any tile, with null tiles skipped, so a glyph is kept whenever some tile
    // could reach the buffer from its pen.
    i64 extent = 0;
    for (const auto& t : tiles)
        if (t) extent = std::max(extent, extentOf(*t));
    // Line j starts at pen (x, y + j * s), and glyph k of every line sits at x + k * s.
    const Walk::Steps rows = Walk{y, s, extent, static_cast<i64>(lines.count())}.landing(fb.keptRows());
    const Walk::Steps glyphs = Walk{x, s, extent, static_cast<i64>(text.size())}.landing(fb.keptColumns());
    // Each Steps value holds count inclusive ranges, from[r] to to[r], of line or glyph indices.
    for (int r = 0; r < rows.count; ++r) {
        for (i64 j = rows.from[r]; j <= rows.to[r]; ++j) {
            const std::size_t start = lines.start(static_cast<std::size_t>(j));
            const i64 length = static_cast<i64>(lines.end(static_cast<std::size_t>(j)) - start);
            const i64 py = y + j * s;
            for (int g = 0; g < glyphs.count; ++g) {
                // Glyph ranges run over the whole text length, so each is capped at this line's
                // length - 1. For example, a line of 3 with the range 2..10 draws only k = 2, and
                // an empty line draws nothing.
                for (i64 k = glyphs.from[g]; k <= std::min(glyphs.to[g], length - 1); ++k) {
                    if (const tiles::Tile* tile = font.getTile(text[start + static_cast<std::size_t>(k)]))
                        tiles::Tile::drawTile(fb, *tile, static_cast<int>(x + k * s), static_cast<int>(py), colorMap);
                }
            }
        }
    }
}

void Text::drawRepeated(display::FrameBuffer& fb, const tiles::Tile& tile, std::size_t count, int step, i64 x, i64 y,
                        const ColorMap* colorMap) {
    // Every copy shares the row, so a row that does not fit an int draws nothing.
    if (count == 0 || !isInt(y)) return;
    // Walk is only ever given a step of 1 or more, so a step of 0 or below draws each copy in turn
    // with a 128-bit pen.
    if (step < 1) {
        i128 px = x;
        for (std::size_t i = 0; i < count; ++i, px += step)
            if (isInt(px)) tiles::Tile::drawTile(fb, tile, static_cast<int>(px), static_cast<int>(y), colorMap);
        return;
    }
    const i64 extent = extentOf(tile);
    // A one-step walk over the single row decides whether the tile can reach any kept row at all.
    if (Walk{y, 1, extent, 1}.landing(fb.keptRows()).count == 0) return;
    const Walk::Steps glyphs = Walk{x, step, extent, static_cast<i64>(count)}.landing(fb.keptColumns());
    for (int g = 0; g < glyphs.count; ++g)
        for (i64 k = glyphs.from[g]; k <= glyphs.to[g]; ++k)
            tiles::Tile::drawTile(fb, tile, static_cast<int>(x + k * step), static_cast<int>(y), colorMap);
}

}  // namespace vek::text
