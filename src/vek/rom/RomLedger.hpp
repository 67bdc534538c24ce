#pragma once
// What each entry of the ROM's tables was charged while the ROM is read, so that an entry a later chunk
// of the same kind and name replaces gives its charge back once it is really freed. A replaced tileset
// that a tile map or font still uses stays charged until they let it go too.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "vek/rom/RomBudget.hpp"
#include "vek/rom/RomMap.hpp"
#include "vek/tools/ByteReader.hpp"

namespace vek::audio {
class AudioData;
}
namespace vek::text {
class Font;
}
namespace vek::display {
class Sprite;
}
namespace vek::tiles {
class Tilemap;
class Tileset;
}  // namespace vek::tiles

namespace vek::rom {

class RomLedger {
public:
    // The tables being filled; they must outlive the ledger.
    RomLedger(RomBudget& budget, RomMap<std::shared_ptr<audio::AudioData>>& audio, RomMap<Bytes>& data,
              RomMap<std::shared_ptr<text::Font>>& fonts, RomMap<std::shared_ptr<display::Sprite>>& sprites,
              RomMap<std::shared_ptr<tiles::Tilemap>>& tilemaps, RomMap<std::shared_ptr<tiles::Tileset>>& tilesets);

    // Before a chunk of this kind and name is built: frees the entry it will replace and gives back what
    // that entry was charged, so the two are never held at once; for a new name, charges the tables' record
    // of it. Throws vek::Error naming the chunk when that passes the budget.
    void makeRoom(int chunkType, std::string_view name);
    // Once the chunk's asset is stored at `position` of its table: what the asset was charged.
    void stored(int chunkType, std::size_t position, std::uint64_t charge);

private:
    // A tile map or font has let go of its tileset: a replaced one that nothing else holds is freed now.
    void released(std::shared_ptr<tiles::Tileset> tileset);
    std::uint64_t& chargeOf(int chunkType, std::size_t position);

    RomBudget& budget_;
    RomMap<std::shared_ptr<audio::AudioData>>& audio_;
    RomMap<Bytes>& data_;
    RomMap<std::shared_ptr<text::Font>>& fonts_;
    RomMap<std::shared_ptr<display::Sprite>>& sprites_;
    RomMap<std::shared_ptr<tiles::Tilemap>>& tilemaps_;
    RomMap<std::shared_ptr<tiles::Tileset>>& tilesets_;
    std::array<std::vector<std::uint64_t>, 7> charges_;  // by chunk type, by position in its table
    // Replaced tilesets that a tile map or font still holds, with what they were charged.
    std::unordered_map<const tiles::Tileset*, std::uint64_t> held_;
};

}  // namespace vek::rom
