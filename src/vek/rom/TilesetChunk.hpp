#pragma once
// Type 1: square tiles of palette indices, cut into a 16 x 16 tileset.
#include <memory>

#include "vek/rom/RomChunk.hpp"

namespace vek::tiles {
class Tileset;
}

namespace vek::rom {

class TilesetChunk : public RomChunk {
public:
    static constexpr std::string_view kClassName = "vek.rom.TilesetChunk";

    TilesetChunk(std::string name, Bytes data) : RomChunk(TILESET, std::move(name), std::move(data)) {}

    // Throws vek::Error for a tile size of 0, for non-square tiles and for a tile count the payload
    // cannot hold; the text names the chunk.
    std::shared_ptr<tiles::Tileset> getTileset() const;

    std::string_view className() const override { return kClassName; }
};

}  // namespace vek::rom
