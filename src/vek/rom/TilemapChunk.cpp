#include "vek/rom/TilemapChunk.hpp"

#include <algorithm>

#include "plat/Printable.hpp"
#include "vek/tiles/Tilemap.hpp"
#include "vek/tiles/Tileset.hpp"

namespace vek::rom {

namespace {
constexpr std::uint64_t kCellBytes = 5;  // u16 index and three flag bytes
constexpr std::int32_t kMaxEmptySide = 0xFFFF;
}  // namespace

std::shared_ptr<tiles::Tilemap> TilemapChunk::getTilemap(std::shared_ptr<tiles::Tileset> tileset) const {
    return decoding([&] {
        if (!tileset) throw Error("No tileset \"" + plat::printable(name) + "\" before it");
        tools::ByteReader in(data);
        const std::int32_t hTiles = in.i32();
        const std::int32_t vTiles = in.i32();
        const std::string size = std::to_string(hTiles) + " x " + std::to_string(vTiles);
        if (hTiles < 0 || vTiles < 0) throw Error("Invalid tile map size " + size);
        // The map allocates its grid up front, so the payload must hold every cell first. Both sides are
        // below 2^31, so their product is exact; times the cell size it could wrap, so divide instead.
        const std::uint64_t cells = std::uint64_t(hTiles) * std::uint64_t(vTiles);
        if (cells > in.remaining() / kCellBytes) {
            throw Error("Tile map size " + size + " needs " + std::to_string(cells) + " cells of " +
                        std::to_string(kCellBytes) + " bytes, " + std::to_string(in.remaining()) + " bytes left");
        }
        // A map without cells still gets its empty rows, which no payload bytes pay for: cap its sides.
        if (cells == 0 && std::max(hTiles, vTiles) > kMaxEmptySide) {
            throw Error("Tile map size " + size + " is too large for a map without cells (at most " +
                        std::to_string(kMaxEmptySide) + " a side)");
        }
        auto tilemap = std::make_shared<tiles::Tilemap>(std::move(tileset), hTiles, vTiles);
        for (int row = 0; row < vTiles; ++row) {
            for (int col = 0; col < hTiles; ++col) {
                const int index = in.u16();
                const bool flipX = in.u8() == 1;
                const bool flipY = in.u8() == 1;
                const bool rot90cw = in.u8() == 1;
                tilemap->set(col, row, index, flipX, flipY, rot90cw);
            }
        }
        return tilemap;
    });
}

}  // namespace vek::rom
