#pragma once
// Type 2: a grid of tile-map cells over a tileset that came before it.
#include <memory>

#include "vek/rom/RomChunk.hpp"

namespace vek::tiles {
class Tilemap;
class Tileset;
}  // namespace vek::tiles

namespace vek::rom {

class TilemapChunk : public RomChunk {
public:
    static constexpr std::string_view kClassName = "vek.rom.TilemapChunk";

    TilemapChunk(std::string name, Bytes data) : RomChunk(TILEMAP, std::move(name), std::move(data)) {}

    // Throws vek::Error for negative sizes or a grid the payload cannot hold, before anything is allocated.
    std::shared_ptr<tiles::Tilemap> getTilemap(std::shared_ptr<tiles::Tileset> tileset) const;

    std::string_view className() const override { return kClassName; }
};

}  // namespace vek::rom
