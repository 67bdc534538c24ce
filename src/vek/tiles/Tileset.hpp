#pragma once
// An ordered list of square tiles of one size; a tile's number is its position in `tiles`.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "vek/tiles/Tile.hpp"

namespace vek::tiles {

class Tileset {
public:
    int tileSize;  // at least 1
    std::vector<std::shared_ptr<Tile>> tiles;
    int hTiles;  // nominal sheet size in tiles; nothing reads it
    int vTiles;
    int baseIndex;  // kept for users; nothing reads it

    // An empty set. Throws vek::Error when tileSize is below 1 (a tile size of 0 cannot be drawn or cut).
    Tileset(int tileSize, int hTiles, int vTiles, int baseIndex = 1);
    // A 16 x 16 sheet from tiles stored back to back, tileSize * tileSize bytes each, as a ROM holds them.
    // Each block goes through createTile, so a trailing partial block raises its size error.
    Tileset(int tileSize, std::span<const std::uint8_t> tileBytes);

    int numTiles() const { return static_cast<int>(tiles.size()); }
    // The tile of that number; nullptr when there is none.
    Tile* get(int index) const { return index >= 0 && index < numTiles() ? tiles[std::size_t(index)].get() : nullptr; }
    std::shared_ptr<Tile> addTile(std::shared_ptr<Tile> tile);
    // Wraps the buffer (moved, not copied) in a new tile and appends it.
    // Throws vek::Error unless it holds exactly tileSize * tileSize bytes; the set is then unchanged.
    std::shared_ptr<Tile> createTile(std::vector<std::uint8_t> bytes);
    // Cuts a width x height indexed image into tiles, row by row, and appends them; partial edge tiles
    // are left out. Throws vek::Error when the length is not width * height; nothing is added then.
    void fromBytes(std::span<const std::uint8_t> bytes, int width, int height);
};

}  // namespace vek::tiles
