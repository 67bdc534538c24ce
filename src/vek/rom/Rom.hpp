#pragma once
// The parsed ROM image: the palette and every asset by name, for the whole run.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>

#include "vek/rom/InflatedImage.hpp"
#include "vek/rom/RomMap.hpp"
#include "vek/tools/ByteReader.hpp"

namespace vek {
class Palette;
}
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

class RomChunk;

class Rom {
public:
    static constexpr std::int32_t MAGIC_NUMBER = 0x56524F4D;  // the bytes 4D 4F 52 56
    // An inflated image larger than this is refused: real ROMs are a few hundred kilobytes.
    static constexpr std::size_t kMaxInflatedBytes = std::size_t{256} << 20;
    // The heap that reading a ROM, and the game built from it, may take beyond the image, as the game and
    // rompack limit it: far above what the default ROM needs (a few MB).
    static constexpr std::size_t kBudgetBytes = std::size_t{1} << 30;

    // Tables keep the order the chunks came in; the kernel's create operations add to them.
    std::shared_ptr<Palette> palette;
    RomMap<std::shared_ptr<audio::AudioData>> audio;
    RomMap<Bytes> data;
    RomMap<std::shared_ptr<text::Font>> fonts;
    RomMap<std::shared_ptr<display::Sprite>> sprites;
    RomMap<std::shared_ptr<tiles::Tilemap>> tilemaps;
    RomMap<std::shared_ptr<tiles::Tileset>> tilesets;

    Rom(std::shared_ptr<Palette> palette, RomMap<std::shared_ptr<audio::AudioData>> audio, RomMap<Bytes> data,
        RomMap<std::shared_ptr<text::Font>> fonts, RomMap<std::shared_ptr<display::Sprite>> sprites,
        RomMap<std::shared_ptr<tiles::Tilemap>> tilemaps, RomMap<std::shared_ptr<tiles::Tileset>> tilesets);

    // Parses an image; `compressed` first inflates it as one zlib stream. Throws vek::Error
    // ("Invalid magic number", or a text naming the damaged chunk); nothing is kept then.
    // Chunks of unknown types are skipped. Reading is held to the heap's limit that its caller set: the
    // allocation that would pass it is refused, and the plat::heap::OutOfHeap thrown names the chunk
    // being built ("Out of memory while building sprite chunk \"s\""). A replaced entry is freed before
    // its replacement is built.
    // A chunk as it was read, in stored order, with what was built of it: the asset of its type, or none
    // (data, a tile map); `chunk` is null for one of an unknown type. All of it lives while the call lasts.
    struct ChunkRead {
        int type;
        const RomChunk* chunk;
        const tiles::Tileset* tileset = nullptr;
        const display::Sprite* sprite = nullptr;
        const audio::AudioData* audio = nullptr;
    };
    // What a reader is told as the image is read: the palette once it is read, then each chunk. What they
    // throw ends the read.
    struct Seen {
        std::function<void(const Palette& palette)> palette;
        std::function<void(const ChunkRead& read)> chunk;
    };
    static std::shared_ptr<Rom> fromBytes(std::span<const std::uint8_t> bytes, bool compressed = false,
                                          const Seen& seen = {});

    // One zlib stream (header, deflate data, Adler-32) to its bytes; vek::Error when damaged or cut short.
    static InflatedImage inflate(std::span<const std::uint8_t> zlibStream);
    // The reverse, for tools and tests that write ROM files.
    static Bytes deflate(std::span<const std::uint8_t> bytes);
};

}  // namespace vek::rom
