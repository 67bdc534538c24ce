/*
 * Records, for each chunk type and table position, what each entry built while a ROM is read was
 * charged to a RomBudget. makeRoom runs before a chunk is built; it empties the entry the chunk
 * replaces and gives that entry's charge back. A replaced tileset still shared by a tile map or
 * font moves to held_ with its charge, which returns only when released() finds the ledger holding
 * the last reference. stored() records the charge once the new asset sits in its table, and a new
 * name is charged for its table record instead.
 */
#include "vek/rom/RomLedger.hpp"

#include "vek/audio/AudioData.hpp"
#include "vek/display/Sprite.hpp"
#include "vek/rom/RomChunk.hpp"
#include "vek/text/Font.hpp"
#include "vek/tiles/Tilemap.hpp"
#include "vek/tiles/Tileset.hpp"

namespace vek::rom {

namespace {

// A node of the held tilesets and its share of the bucket array, which is never shrunk.
constexpr std::uint64_t kHeldRecord = 64;

}  // namespace

RomLedger::RomLedger(RomBudget& budget, RomMap<std::shared_ptr<audio::AudioData>>& audio, RomMap<Bytes>& data,
                     RomMap<std::shared_ptr<text::Font>>& fonts, RomMap<std::shared_ptr<display::Sprite>>& sprites,
                     RomMap<std::shared_ptr<tiles::Tilemap>>& tilemaps,
                     RomMap<std::shared_ptr<tiles::Tileset>>& tilesets)
    : budget_(budget),
      audio_(audio),
      data_(data),
      fonts_(fonts),
      sprites_(sprites),
      tilemaps_(tilemaps),
      tilesets_(tilesets) {}

std::uint64_t& RomLedger::chargeOf(int chunkType, std::size_t position) {
    // charges_ holds one vector for each type value from 0 to 6, each grown on demand with zero
    // charges, so a position never seen reads as 0.
    std::vector<std::uint64_t>& charges = charges_[std::size_t(chunkType)];
    if (position >= charges.size()) charges.resize(position + 1, 0);
    return charges[position];
}

void RomLedger::makeRoom(int chunkType, std::string_view name) {
    std::size_t position = 0;
    bool present = false;
    switch (chunkType) {
        case RomChunk::TILESET:
            if (std::shared_ptr<tiles::Tileset>* entry = tilesets_.find(name)) {
                present = true;
                position = tilesets_.position(name);
                std::shared_ptr<tiles::Tileset> old = std::move(*entry);  // the entry is left empty
                // Others still share it, so its charge moves to held_ and the slot is zeroed,
                // making the give-back below return nothing; the held record itself is charged.
                if (old && old.use_count() > 1) {
                    budget_.chargeChunk(chunkType, name, kHeldRecord);
                    held_.emplace(old.get(), chargeOf(chunkType, position));
                    chargeOf(chunkType, position) = 0;
                }
            }
            break;
        case RomChunk::TILEMAP:
            if (std::shared_ptr<tiles::Tilemap>* entry = tilemaps_.find(name)) {
                present = true;
                position = tilemaps_.position(name);
                // The tileset is taken before the map is dropped, so released() can tell whether
                // this was the last user of a replaced tileset.
                std::shared_ptr<tiles::Tileset> tileset = *entry ? (*entry)->tileset : nullptr;
                *entry = nullptr;
                released(std::move(tileset));
            }
            break;
        case RomChunk::FONT:
            if (std::shared_ptr<text::Font>* entry = fonts_.find(name)) {
                present = true;
                position = fonts_.position(name);
                std::shared_ptr<tiles::Tileset> tileset = *entry ? (*entry)->tileset : nullptr;
                *entry = nullptr;
                released(std::move(tileset));
            }
            break;
        case RomChunk::SPRITE:
            if (std::shared_ptr<display::Sprite>* entry = sprites_.find(name)) {
                present = true;
                position = sprites_.position(name);
                *entry = nullptr;
            }
            break;
        case RomChunk::DATA:
            if (Bytes* entry = data_.find(name)) {
                present = true;
                position = data_.position(name);
                // Swapping with a new empty value frees the old payload when the temporary is
                // destroyed.
                Bytes().swap(*entry);
            }
            break;
        case RomChunk::AUDIO:
            if (std::shared_ptr<audio::AudioData>* entry = audio_.find(name)) {
                present = true;
                position = audio_.position(name);
                *entry = nullptr;
            }
            break;
        default: return;  // skipped: nothing is kept
    }
    // A replaced entry returns what it was charged, which is zero for a held tileset; a new name
    // costs its table record instead.
    if (present) {
        std::uint64_t& charge = chargeOf(chunkType, position);
        budget_.giveBack(charge);
        charge = 0;
    } else {
        budget_.chargeChunk(chunkType, name, RomBudget::entry(chunkType, name.size()));
    }
}

void RomLedger::stored(int chunkType, std::size_t position, std::uint64_t charge) {
    // Unknown types are ignored, which also keeps the index into charges_ in range.
    if (chunkType < RomChunk::TILESET || chunkType > RomChunk::AUDIO) return;
    chargeOf(chunkType, position) = charge;
}

void RomLedger::released(std::shared_ptr<tiles::Tileset> tileset) {
    // Held here alone: it goes when this returns.
    if (!tileset || tileset.use_count() > 1) return;
    const auto it = held_.find(tileset.get());
    // Only a tileset replaced while shared is in held_; any other keeps its charge in its table
    // slot.
    if (it == held_.end()) return;
    budget_.giveBack(it->second);
    held_.erase(it);
}

}  // namespace vek::rom
