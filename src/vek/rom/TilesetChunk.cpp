/*
 * Decodes a tileset payload into a 16 x 16 tileset. The payload holds a u8 tile size, a u8 height
 * and an i32 tile count, followed by size x height bytes for each tile. The count is checked
 * against the bytes left before any tile is read.
 */
#include "vek/rom/TilesetChunk.hpp"

#include "vek/tiles/Tileset.hpp"

namespace vek::rom {

std::shared_ptr<tiles::Tileset> TilesetChunk::getTileset() const {
    return decoding([&] {
        tools::ByteReader in(data);
        const int size = in.u8();
        const int height = in.u8();
        const std::int32_t count = in.i32();
        if (size == 0) throw Error("Invalid tile size 0");
        auto tileset = std::make_shared<tiles::Tileset>(size, 16, 16);
        // A count of zero or below gives an empty tileset.
        if (count > 0) {
            // For example, size 8 and height 8 give 64 bytes a tile, so 10 tiles need 640 bytes.
            const std::uint64_t tileBytes = std::uint64_t(size) * std::uint64_t(height);
            // Compared by division, so no product of counts can wrap.
            if (tileBytes > 0 && std::uint64_t(count) > in.remaining() / tileBytes) {
                throw Error("Tile count " + std::to_string(count) + " needs " +
                            std::to_string(std::uint64_t(count) * tileBytes) + " bytes, " +
                            std::to_string(in.remaining()) + " left");
            }
            // Each tile takes the next tileBytes bytes, in payload order.
            for (std::int32_t i = 0; i < count; ++i) tileset->createTile(in.bytes(tileBytes));
        }
        return tileset;
    });
}

}  // namespace vek::rom
