#pragma once
// A bitmap font: glyph i is tile i of the tileset and shows the i-th code unit of `characters`.
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "vek/tiles/Tileset.hpp"

namespace vek::text {

class Font {
public:
    std::string name;  // UTF-8, as ROM names are
    std::shared_ptr<tiles::Tileset> tileset;
    std::u16string characters;
    int firstTileIndex;                     // used by text grids built from this font, not by lookups here
    std::unordered_map<int, int> _charMap;  // code unit -> position; a repeated character keeps its last one

    // Throws vek::Error for a null tileset.
    Font(std::string name, std::shared_ptr<tiles::Tileset> tileset, std::u16string characters, int firstTileIndex = 0);

    // nullptr when the character is not in the font or the tileset has no tile at its position.
    tiles::Tile* getTile(int charCode) const;
    std::optional<int> getTileIndex(int charCode) const;
};

}  // namespace vek::text
