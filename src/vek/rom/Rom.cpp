#include "vek/rom/Rom.hpp"

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "vek/Color32.hpp"
#include "vek/Error.hpp"
#include "vek/Palette.hpp"
#include "vek/Trace.hpp"
#include "vek/audio/AudioData.hpp"
#include "vek/display/Sprite.hpp"
#include "vek/rom/AudioChunk.hpp"
#include "vek/rom/DataChunk.hpp"
#include "vek/rom/FontChunk.hpp"
#include "vek/rom/Inflater.hpp"
#include "vek/rom/RomLedger.hpp"
#include "vek/rom/SpriteChunk.hpp"
#include "vek/rom/TilemapChunk.hpp"
#include "vek/rom/TilesetChunk.hpp"
#include "vek/text/Font.hpp"
#include "vek/tiles/Tilemap.hpp"
#include "vek/tiles/Tileset.hpp"

namespace vek::rom {

namespace {

// The type and name of the chunk at the reader's position, the reader left where it is; none when the
// header is cut short.
std::optional<std::pair<int, std::string_view>> peekHeader(const tools::ByteReader& at) {
    tools::ByteReader in = at;
    try {
        const int type = in.u8();
        const std::span<const std::uint8_t> name = in.view(in.u8());
        return std::pair{type, std::string_view(reinterpret_cast<const char*>(name.data()), name.size())};
    } catch (const EofError&) {
        return std::nullopt;
    }
}

}  // namespace

Rom::Rom(std::shared_ptr<Palette> palette, RomMap<std::shared_ptr<audio::AudioData>> audio, RomMap<Bytes> data,
         RomMap<std::shared_ptr<text::Font>> fonts, RomMap<std::shared_ptr<display::Sprite>> sprites,
         RomMap<std::shared_ptr<tiles::Tilemap>> tilemaps, RomMap<std::shared_ptr<tiles::Tileset>> tilesets)
    : palette(std::move(palette)),
      audio(std::move(audio)),
      data(std::move(data)),
      fonts(std::move(fonts)),
      sprites(std::move(sprites)),
      tilemaps(std::move(tilemaps)),
      tilesets(std::move(tilesets)) {}

std::shared_ptr<Rom> Rom::fromBytes(std::span<const std::uint8_t> bytes, bool compressed, std::uint64_t budgetBytes) {
    if (compressed) {
        const InflatedImage inflated = inflate(bytes);
        return fromBytes(inflated, false, budgetBytes);
    }
    tools::ByteReader in(bytes);
    std::int32_t magic = 0;
    try {
        magic = in.i32();
    } catch (const EofError&) {
        throw Error("Invalid magic number");  // too short to hold one
    }
    if (magic != MAGIC_NUMBER) throw Error("Invalid magic number");

    RomBudget budget(budgetBytes);
    std::vector<Color32> colors;
    try {
        const int count = in.u8();
        budget.charge("the palette", RomBudget::palette(std::size_t(count)));
        colors.reserve(std::size_t(count));
        for (int i = 0; i < count; ++i) colors.push_back(Color32::ofRGB8(in.u24()));
    } catch (const EofError& e) {
        throw EofError(std::string(e.what()) + " in the palette");
    }
    auto palette = std::make_shared<Palette>(std::move(colors));

    RomMap<std::shared_ptr<audio::AudioData>> audio;
    RomMap<Bytes> data;
    RomMap<std::shared_ptr<text::Font>> fonts;
    RomMap<std::shared_ptr<display::Sprite>> sprites;
    RomMap<std::shared_ptr<tiles::Tilemap>> tilemaps;
    RomMap<std::shared_ptr<tiles::Tileset>> tilesets;

    RomLedger ledger(budget, audio, data, fonts, sprites, tilemaps, tilesets);
    while (!in.atEnd()) {
        const std::size_t offset = in.position();
        // A header cut short is left to read(), which names the offset.
        if (const auto header = peekHeader(in)) ledger.makeRoom(header->first, header->second);
        const std::uint64_t spentBefore = budget.spent();
        std::unique_ptr<RomChunk> chunk = RomChunk::read(in, &budget);
        if (!chunk) {
            // read consumed it; the file gives such a chunk no meaning.
            trace("Skipped a ROM chunk of unknown type at offset " + std::to_string(offset));
            continue;
        }
        // read charged the asset and the chunk object; the object goes once the asset is built.
        const std::uint64_t object = RomBudget::chunkObject(chunk->chunkType, chunk->name.size(), chunk->data.size());
        const std::uint64_t asset = budget.spent() - spentBefore - object;
        std::size_t position = 0;
        switch (chunk->chunkType) {
            case RomChunk::TILESET:
                position = tilesets.set(chunk->name, static_cast<const TilesetChunk&>(*chunk).getTileset());
                break;
            case RomChunk::TILEMAP:
                position = tilemaps.set(chunk->name,
                                        static_cast<const TilemapChunk&>(*chunk).getTilemap(tilesets.get(chunk->name)));
                break;
            case RomChunk::SPRITE:
                position = sprites.set(chunk->name, static_cast<const SpriteChunk&>(*chunk).getSprite());
                break;
            case RomChunk::FONT:
                position = fonts.set(
                    chunk->name, static_cast<const FontChunk&>(*chunk).getFont(tilesets.get("font:" + chunk->name)));
                break;
            case RomChunk::DATA:
                position = data.set(std::move(chunk->name), std::move(chunk->data));  // the reader's buffer, not a copy
                break;
            case RomChunk::AUDIO:
                position = audio.set(chunk->name, static_cast<const AudioChunk&>(*chunk).getAudio());
                break;
        }
        ledger.stored(chunk->chunkType, position, asset);
        chunk.reset();
        budget.giveBack(object);
    }
    auto rom = std::make_shared<Rom>(std::move(palette), std::move(audio), std::move(data), std::move(fonts),
                                     std::move(sprites), std::move(tilemaps), std::move(tilesets));
    rom->budget = budget;
    return rom;
}

InflatedImage Rom::inflate(std::span<const std::uint8_t> zlibStream) {
    Inflater inflater(kMaxInflatedBytes);
    inflater.feed(zlibStream);
    return inflater.finish();
}

Bytes Rom::deflate(std::span<const std::uint8_t> bytes) {
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    Bytes out(size);
    if (compress2(out.data(), &size, bytes.data(), static_cast<uLong>(bytes.size()), Z_BEST_COMPRESSION) != Z_OK) {
        throw Error("Could not compress the ROM");
    }
    out.resize(size);
    return out;
}

}  // namespace vek::rom
