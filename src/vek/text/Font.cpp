/*
 * Builds a font's code-unit lookup once, in the constructor, and answers glyph queries from it. A
 * code unit maps to its position in `characters`, and that position is the index asked of the
 * tileset.
 */
#include "vek/text/Font.hpp"

#include "vek/Error.hpp"

namespace vek::text {

Font::Font(std::string name, std::shared_ptr<tiles::Tileset> tileset, std::u16string characters, int firstTileIndex)
    : name(std::move(name)),
      tileset(std::move(tileset)),
      characters(std::move(characters)),
      firstTileIndex(firstTileIndex) {
    // This is tested in the body, after the members are moved in, so the message reads this->name;
    // the parameter has been moved from by now.
    if (!this->tileset) throw Error("Font \"" + this->name + "\" needs a tileset");
    for (std::size_t i = 0; i < this->characters.size(); ++i) _charMap[this->characters[i]] = static_cast<int>(i);
}

tiles::Tile* Font::getTile(int charCode) const {
    const auto it = _charMap.find(charCode);
    return it == _charMap.end() ? nullptr : tileset->get(it->second);
}

std::optional<int> Font::getTileIndex(int charCode) const {
    const auto it = _charMap.find(charCode);
    if (it == _charMap.end()) return std::nullopt;
    return it->second;
}

}  // namespace vek::text
