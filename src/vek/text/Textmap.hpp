#pragma once
// A character grid on a tile map: each occupied cell holds one character as its tile number, with a
// cursor for word-wrapped printing. A blank cell is a cell of index 0, which a tile map never draws.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "vek/tiles/Tilemap.hpp"

namespace vek::text {

class Textmap : public tiles::Tilemap {
public:
    struct Cursor {
        int x = 0;
        int y = 0;
    };

    // code unit -> firstTileIndex + its position in the characters; a repeated character keeps its last one
    std::unordered_map<int, int> _charMap;
    Cursor cursor;

    Textmap(std::shared_ptr<tiles::Tileset> tileset, int hTiles, int vTiles, std::u16string_view characters,
            int firstTileIndex = 0, std::shared_ptr<ColorMap> colorMap = nullptr);

    // Empties the grid and homes the cursor.
    void clear() override;
    // Wraps each coordinate into the grid. Throws vek::Error "Mod by 0 Error." on a grid with no columns or rows.
    void moveTo(int x, int y);
    // Puts the first code unit of `ch` into cell (x, y); one the grid lacks becomes a blank.
    // Throws vek::Error for an empty `ch`, or the tile map's bounds error outside the grid.
    void setChar(int x, int y, std::u16string_view ch, std::shared_ptr<ColorMap> colorMap = nullptr);
    // Writes into row y from column x, dropping what passes the last column; with fill, blanks the rest
    // of the row. A row outside the grid does nothing; a negative column raises the bounds error.
    void textAt(int x, int y, std::u16string_view text, std::shared_ptr<ColorMap> colorMap = nullptr, bool fill = true);
    // Centred in row y; a text two or more longer than the row starts left of it and raises the bounds error.
    void textCentered(int y, std::u16string_view text, std::shared_ptr<ColorMap> colorMap = nullptr,
                      bool fillLeft = true, bool fillRight = true);
    // Word-wrapped output at the cursor (moved first when x and y are both given). Spaces between words
    // are skipped, not written; output that passes the last row continues at the top.
    void print(std::optional<int> x, std::optional<int> y, std::u16string_view text,
               std::shared_ptr<ColorMap> colorMap = nullptr);
    void print(std::u16string_view text, std::shared_ptr<ColorMap> colorMap = nullptr) {
        print(std::nullopt, std::nullopt, text, std::move(colorMap));
    }

private:
    void setUnit(int x, int y, char16_t unit, const std::shared_ptr<ColorMap>& colorMap);
    void nextRow();
};

}  // namespace vek::text
