#include "vek/rom/Rom.hpp"

#include <zlib.h>

#include <algorithm>
#include <limits>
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
#include "vek/rom/SpriteChunk.hpp"
#include "vek/rom/TilemapChunk.hpp"
#include "vek/rom/TilesetChunk.hpp"
#include "vek/text/Font.hpp"
#include "vek/tiles/Tilemap.hpp"
#include "vek/tiles/Tileset.hpp"

namespace vek::rom {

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
        const Bytes inflated = inflate(bytes);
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

    std::vector<Color32> colors;
    try {
        const int count = in.u8();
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

    RomBudget budget(budgetBytes);
    while (!in.atEnd()) {
        const std::size_t offset = in.position();
        std::unique_ptr<RomChunk> chunk = RomChunk::read(in, &budget);
        if (!chunk) {
            // read consumed it; the file gives such a chunk no meaning.
            trace("Skipped a ROM chunk of unknown type at offset " + std::to_string(offset));
            continue;
        }
        switch (chunk->chunkType) {
            case RomChunk::TILESET:
                tilesets.set(chunk->name, static_cast<const TilesetChunk&>(*chunk).getTileset());
                break;
            case RomChunk::TILEMAP:
                tilemaps.set(chunk->name,
                             static_cast<const TilemapChunk&>(*chunk).getTilemap(tilesets.get(chunk->name)));
                break;
            case RomChunk::SPRITE: sprites.set(chunk->name, static_cast<const SpriteChunk&>(*chunk).getSprite()); break;
            case RomChunk::FONT:
                fonts.set(chunk->name,
                          static_cast<const FontChunk&>(*chunk).getFont(tilesets.get("font:" + chunk->name)));
                break;
            case RomChunk::DATA:
                data.set(std::move(chunk->name), std::move(chunk->data));  // the reader's buffer, not a copy
                break;
            case RomChunk::AUDIO: audio.set(chunk->name, static_cast<const AudioChunk&>(*chunk).getAudio()); break;
        }
    }
    auto rom = std::make_shared<Rom>(std::move(palette), std::move(audio), std::move(data), std::move(fonts),
                                     std::move(sprites), std::move(tilemaps), std::move(tilesets));
    rom->budget = budget;
    return rom;
}

Bytes Rom::inflate(std::span<const std::uint8_t> zlibStream) {
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) throw Error("Could not start inflating the ROM");
    zs.next_in = const_cast<Bytef*>(zlibStream.data());
    zs.avail_in = static_cast<uInt>(zlibStream.size());
    // One buffer, sized from the stream's length and doubled when full: compressed ROMs shrink about
    // fourfold, so it rarely grows. One byte over the limit tells a larger ROM apart.
    constexpr std::size_t kLimit = kMaxInflatedBytes + 1;
    Bytes out(std::min(std::max<std::size_t>(zlibStream.size() * 4, 64 * 1024), kLimit));
    std::size_t total = 0;
    int status = Z_OK;
    while (status == Z_OK && total < kLimit) {
        if (total == out.size()) out.resize(std::min(out.size() * 2, kLimit));
        const std::size_t room = std::min<std::size_t>(out.size() - total, std::numeric_limits<uInt>::max());
        zs.next_out = out.data() + total;
        zs.avail_out = static_cast<uInt>(room);
        status = ::inflate(&zs, Z_NO_FLUSH);
        total += room - zs.avail_out;
    }
    const std::string problem = zs.msg ? zs.msg : "the stream is cut short";
    inflateEnd(&zs);
    if (total > kMaxInflatedBytes)
        throw Error("Inflated ROM is larger than " + std::to_string(kMaxInflatedBytes) + " bytes");
    if (status != Z_STREAM_END) throw Error("Invalid compressed ROM: " + problem);
    out.resize(total);
    return out;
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
