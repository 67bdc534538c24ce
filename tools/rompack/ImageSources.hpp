#pragma once
// Tilesets, font glyphs and sprites written as text grids of palette chars.
//
// Tileset file:  "size S", then "tile N" and S rows of S chars; "tile N = M [flipx|flipy]" copies
//                tile M; "tile A..B = M" fills a range with copies.
// Glyph file:    "size S", then "glyph C" and S rows, in glyph order; C is the character itself or
//                U+XXXX. The same file gives a font its tileset and its characters.
// Sprite file:   "sprite NAME W H [scale N]", its "anim NAME FROM TO [forward|backward|pingpong]"
//                lines and "frame MS" blocks of H rows of W chars; several sprites to a file.
//
// A comment is a line that starts with '#' and then a space or a tab: "# the door, open". A row never
// holds a space, so a line of '#' and other chars, even a lone "#", is always a row.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rompack/LineWalker.hpp"
#include "rompack/PaletteSource.hpp"
#include "rompack/SourceText.hpp"
#include "vek/tools/ByteReader.hpp"

namespace rompack {

struct TileSource {
    vek::Bytes pixels;  // S * S indices
    int line = 0;
};

struct TilesetSource {
    std::string path;
    int size = 0;
    std::vector<TileSource> tiles;
    bool glyphs = false;  // a glyph file: `characters` holds one character per tile
    std::u16string characters;
    std::vector<int> characterLines;
};

struct FrameSource {
    int durationMs = 0;
    vek::Bytes pixels;  // width * height indices (after scaling)
    int line = 0;
};

struct AnimSource {
    std::string name;
    long long from = 0;  // checked against the 24-bit field before the ROM is written
    long long to = 0;
    int direction = 0;  // 0 forward, 1 backward, 2 ping-pong
    int line = 0;
};

struct SpriteSource {
    std::string path;
    std::string name;
    int width = 0;  // as stored in the ROM
    int height = 0;
    int line = 0;
    std::vector<FrameSource> frames;
    std::vector<AnimSource> animations;
};

// A sprite file read and checked whole. Its sprites are drawn one at a time, by name, so a sprite
// that the manifest does not name costs no pixels.
struct SpriteFile {
    std::string path;
    std::unique_ptr<const vek::Bytes> text;                // held apart, so the views below stay put
    std::map<std::string_view, LineWalker::Mark> sprites;  // name -> its "sprite" line
};

// Both throw PackError at the offending line: a size over 255, a row of the wrong length, a char
// the palette lacks, a copy of a tile past the tileset, a frame of 0 ms or less, an animation past
// the sprite's frames or past frame 16777215, an animation name over 65535 bytes or not UTF-8, a glyph that is not
// UTF-8 or drawn twice, a second sprite of one name in a file or a second animation of one name in a sprite, and
// pictures that would pass the reader's limit for a whole ROM (checked before they are built).
// A missing tile is named at the line of the tile after the gap. A file that starts with a byte order
// mark is refused at line 1.
TilesetSource parseTileset(const std::string& path, std::string_view text, const PaletteSource& palette);
// Every sprite is checked; none is drawn.
SpriteFile parseSprites(const std::string& path, vek::Bytes text, const PaletteSource& palette);
// The sprite of that name drawn, or nullopt when the file has none.
std::optional<SpriteSource> drawSprite(const SpriteFile& file, std::string_view name, const PaletteSource& palette);

}  // namespace rompack
