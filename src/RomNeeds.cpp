#include "RomNeeds.hpp"

#include "vek/Error.hpp"
#include "vek/rom/Rom.hpp"

namespace {

const char* kindName(RomNeeds::Kind kind) {
    switch (kind) {
        case RomNeeds::Kind::Sprite: return "sprite";
        case RomNeeds::Kind::Tileset: return "tileset";
        case RomNeeds::Kind::Font: return "font";
        case RomNeeds::Kind::Data: return "data";
        case RomNeeds::Kind::Sound: return "sound";
    }
    return "asset";
}

// The entry, or null; a required one the ROM lacks is refused.
template <class T>
T lookUp(const vek::rom::RomMap<T>& table, const RomNeeds::Asset& asset) {
    if (const T* found = table.find(asset.name); found && *found) return *found;
    if (asset.required) throw vek::Error(RomNeeds::missing(asset));
    return T{};
}

}  // namespace

std::string RomNeeds::missing(const Asset& asset) {
    return std::string("No ") + kindName(asset.kind) + " \"" + asset.name + "\" in the ROM";
}

bool RomNeeds::holds(const vek::rom::Rom& rom, const Asset& asset) {
    const auto has = [&](const auto& table) {
        const auto* found = table.find(asset.name);
        return found && *found;
    };
    switch (asset.kind) {
        case Kind::Sprite: return has(rom.sprites);
        case Kind::Tileset: return has(rom.tilesets);
        case Kind::Font: return has(rom.fonts);
        case Kind::Data: return rom.data.exists(asset.name);
        case Kind::Sound: return has(rom.audio);
    }
    return false;
}

std::shared_ptr<vek::display::Sprite> RomNeeds::sprite(const vek::rom::Rom& rom, const Asset& asset) {
    return lookUp(rom.sprites, asset);
}

std::shared_ptr<vek::tiles::Tileset> RomNeeds::tileset(const vek::rom::Rom& rom, const Asset& asset) {
    return lookUp(rom.tilesets, asset);
}

std::shared_ptr<vek::text::Font> RomNeeds::font(const vek::rom::Rom& rom, const Asset& asset) {
    return lookUp(rom.fonts, asset);
}

const vek::Bytes* RomNeeds::data(const vek::rom::Rom& rom, const Asset& asset) {
    if (const vek::Bytes* found = rom.data.find(asset.name)) return found;
    if (asset.required) throw vek::Error(missing(asset));
    return nullptr;
}

void RomNeeds::check(const vek::rom::Rom& rom, const std::function<void(const Asset&)>& lacks) {
    for (const Asset& asset : kAll) {
        if (holds(rom, asset)) continue;
        if (asset.required) throw vek::Error(missing(asset));
        lacks(asset);
    }
}
