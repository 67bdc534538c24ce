/*
 * Builds tilesets from raw palette-index bytes, either tiles stored back to back or one indexed
 * image cut into a grid. Every tile ends in addTile, which appends it, so a tile's number is its
 * position in the list; createTile checks the buffer's length before wrapping it.
 */
#include "vek/tiles/Tileset.hpp"

#include <string>

#include "vek/Error.hpp"

namespace vek::tiles {

Tileset::Tileset(int tileSize, int hTiles, int vTiles, int baseIndex)
    : tileSize(tileSize), hTiles(hTiles), vTiles(vTiles), baseIndex(baseIndex) {
    if (tileSize < 1) throw Error("Invalid tile size " + std::to_string(tileSize));
}

// The delegated constructor throws for a tile size below 1 first, so each is never 0 and the loop
// always advances. With tileSize 8 and 130 bytes: blocks of 64, 64, then 2 bytes, which createTile
// rejects.
Tileset::Tileset(int tileSize, std::span<const std::uint8_t> tileBytes) : Tileset(tileSize, 16, 16) {
    const std::size_t each = std::size_t(tileSize) * std::size_t(tileSize);
    for (std::size_t at = 0; at < tileBytes.size(); at += each) {
        const std::size_t n = std::min(each, tileBytes.size() - at);
        createTile(std::vector<std::uint8_t>(tileBytes.begin() + at, tileBytes.begin() + at + n));
    }
}

std::shared_ptr<Tile> Tileset::addTile(std::shared_ptr<Tile> tile) {
    tiles.push_back(tile);
    return tile;
}

std::shared_ptr<Tile> Tileset::createTile(std::vector<std::uint8_t> bytes) {
    const long long expected = static_cast<long long>(tileSize) * tileSize;
    if (static_cast<long long>(bytes.size()) != expected) {
        const std::string s = std::to_string(tileSize);
        throw Error("Invalid data size for the tile (" + s + " x " + s + " = " + std::to_string(expected) +
                    " bytes expected)");
    }
    return addTile(std::make_shared<Tile>(tileSize, std::move(bytes)));
}

void Tileset::fromBytes(std::span<const std::uint8_t> bytes, int width, int height) {
    const long long expected = static_cast<long long>(width) * height;
    if (expected != static_cast<long long>(bytes.size()))
        throw Error("Invalid data size: expecting " + std::to_string(expected) +
                    ", got: " + std::to_string(bytes.size()));
    // Integer division drops partial edge tiles: width 20 with tileSize 8 gives 2 columns, and the
    // last 4 pixel columns are never read.
    const int rows = height / tileSize;
    const int columns = width / tileSize;
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j) {
            auto tile = std::make_shared<Tile>(tileSize);
            tile->yank(bytes, width, j * tileSize, i * tileSize);
            addTile(std::move(tile));
        }
    }
}

}  // namespace vek::tiles
