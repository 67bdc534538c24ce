/*
 * Turns text into tile indices on a Tilemap. The constructor maps each code unit to firstTileIndex
 * plus its position. setUnit writes the mapped index, or 0 for an unknown unit, into a cell, and
 * textAt, textCentered and print place whole strings through it. The cursor is state shared by
 * moveTo, nextRow, clear and print. print moves it to the first column of the next row, and from
 * the last row back to the top.
 */
#include "vek/text/Textmap.hpp"

#include "vek/Error.hpp"
#include "vek/tools/Numbers.hpp"

namespace vek::text {

namespace {
// Wraps v into [0, size). A negative v becomes size plus its remainder, so in a size of 10, -1
// gives 9 and -13 gives 7. The second test also catches a negative multiple: -10 becomes 10 and
// then 0. With size 0, even v = 0 throws, because 0 >= 0.
int wrapInto(int v, int size) {
    if (v < 0) {
        if (size == 0) throw Error("Mod by 0 Error.");
        v = size + v % size;
    }
    if (v >= size) {
        if (size == 0) throw Error("Mod by 0 Error.");
        v = v % size;
    }
    return v;
}
}  // namespace

Textmap::Textmap(std::shared_ptr<tiles::Tileset> tileset, int hTiles, int vTiles, std::u16string_view characters,
                 int firstTileIndex, std::shared_ptr<ColorMap> colorMap)
    : Tilemap(std::move(tileset), hTiles, vTiles, std::nullopt, std::nullopt, std::move(colorMap)) {
    for (std::size_t i = 0; i < characters.size(); ++i) _charMap[characters[i]] = firstTileIndex + static_cast<int>(i);
}

void Textmap::clear() {
    Tilemap::clear();
    // The cursor is homed after the grid is emptied. On a grid with no columns or rows, moveTo
    // then throws.
    moveTo(0, 0);
}

void Textmap::moveTo(int x, int y) {
    const int wx = wrapInto(x, hTiles);
    const int wy = wrapInto(y, vTiles);
    cursor = {wx, wy};
}

void Textmap::setChar(int x, int y, std::u16string_view ch, std::shared_ptr<ColorMap> colorMap) {
    if (ch.empty()) throw Error("`char` must contain a character to set");
    setUnit(x, y, ch[0], colorMap);
}

void Textmap::setUnit(int x, int y, char16_t unit, const std::shared_ptr<ColorMap>& colorMap) {
    const auto it = _charMap.find(unit);
    set(x, y, it == _charMap.end() ? 0 : it->second, false, false, false, colorMap);
}

void Textmap::textAt(int x, int y, std::u16string_view text, std::shared_ptr<ColorMap> colorMap, bool fill) {
    if (y < 0 || y >= vTiles) return;
    // The offsets are 64-bit because hTiles - x can pass the int range when x is very negative.
    const std::int64_t length = static_cast<std::int64_t>(text.size());
    for (int i = x; i < hTiles; ++i) {
        const std::int64_t k = std::int64_t(i) - x;
        if (k < length) {
            setUnit(i, y, text[std::size_t(k)], colorMap);
        } else if (fill) {
            set(i, y, 0);
        } else {
            break;
        }
    }
}

void Textmap::textCentered(int y, std::u16string_view text, std::shared_ptr<ColorMap> colorMap, bool fillLeft,
                           bool fillRight) {
    // For example, a row of 10 and a text of 4 start at column 3.
    const int start = tools::truncToInt((static_cast<double>(hTiles) - static_cast<double>(text.size())) * 0.5);
    if (fillLeft)
        for (int i = 0; i < start; ++i) set(i, y, 0);
    textAt(start, y, text, std::move(colorMap), fillRight);
}

void Textmap::nextRow() {
    cursor.x = 0;
    cursor.y += 1;
    // The cursor wraps from the last row back to the top rather than scrolling.
    if (cursor.y >= vTiles) cursor.y = 0;
}

void Textmap::print(std::optional<int> x, std::optional<int> y, std::u16string_view text,
                    std::shared_ptr<ColorMap> colorMap) {
    if (x && y) moveTo(*x, *y);
    std::size_t from = 0;
    while (true) {
        const std::size_t space = text.find(u' ', from);
        const std::u16string_view word =
            text.substr(from, space == std::u16string_view::npos ? std::u16string_view::npos : space - from);
        // A word that would pass the last column starts on the next row, even from column 0. A
        // word longer than a row then breaks across the rows below through the wrap inside the
        // loop.
        if (std::int64_t(cursor.x) + std::int64_t(word.size()) > hTiles) nextRow();
        for (const char16_t unit : word) {
            if (unit == u'\n') {
                cursor.x = 0;
                cursor.y += 1;
            } else {
                setUnit(cursor.x, cursor.y, unit, colorMap);
                cursor.x += 1;
            }
            // After every unit, "\n" included, so a line break on the last row continues at the top.
            if (cursor.x >= hTiles) {
                cursor.x = 0;
                cursor.y += 1;
            }
            if (cursor.y >= vTiles) cursor.y = 0;
        }
        // Spaces are skipped by moving one column rather than written. Right after a wrap, with x
        // at 0, no gap is left. The gap is added after the last word too.
        if (cursor.x > 0 && cursor.x < hTiles) cursor.x += 1;
        if (space == std::u16string_view::npos) break;
        from = space + 1;
    }
}

}  // namespace vek::text
