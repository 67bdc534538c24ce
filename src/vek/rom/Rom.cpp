/*
 * Turns a ROM image into a Rom. fromBytes inflates the image when asked, checks the magic number
 * and reads the palette. It then walks the chunks one by one, hands each to RomChunk::read and
 * stores the asset its subclass builds in the table of its type, under the chunk's name. Each
 * header is peeked first so the entry a chunk replaces is emptied before the new one is built, and
 * the Seen callbacks hear of the palette and then of every chunk in stored order. Memory refusals
 * become OutOfHeap errors naming the chunk, and inflate and deflate wrap zlib for compressed
 * images.
 */
#include "vek/rom/Rom.hpp"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <new>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "plat/CHeap.hpp"
#include "plat/Heap.hpp"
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
    // Works on a copy, so the caller's reader stays at the chunk's start for RomChunk::read; the
    // name is a view into the image's own bytes, not a copy.
    tools::ByteReader in = at;
    try {
        const int type = in.u8();
        // The name length is one byte, so a name is 0 to 255 bytes long.
        const std::span<const std::uint8_t> name = in.view(in.u8());
        return std::pair{type, std::string_view(reinterpret_cast<const char*>(name.data()), name.size())};
    } catch (const EofError&) {
        return std::nullopt;
    }
}

// Empties the entry of that name, if there is one: what it held is freed now, save a tileset that a tile
// map or font still uses, which lives on through them.
template <class T>
bool release(RomMap<T>& table, std::string_view name) {
    T* entry = table.find(name);
    // False for a name not yet in the table, so the caller knows nothing was freed.
    if (!entry) return false;
    // Swapping with a default-constructed value leaves the entry in the table, at its position,
    // but empty; the old value is destroyed when `empty` goes out of scope at return, which for a
    // shared pointer only drops this table's hold.
    T empty{};
    std::swap(*entry, empty);
    return true;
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

std::shared_ptr<Rom> Rom::fromBytes(std::span<const std::uint8_t> bytes, bool compressed, const Seen& seen) {
    if (compressed) {
        // The inflated image lives until the recursive call returns; RomChunk::read copies every
        // payload out of it, so nothing built refers to it afterwards.
        const InflatedImage inflated = inflate(bytes);
        return fromBytes(inflated, false, seen);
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
        // The count is one byte, so a palette holds 0 to 255 colours, each three bytes read as one
        // 24-bit RGB value: two colours take six bytes after the magic number.
        const int count = in.u8();
        colors.reserve(std::size_t(count));
        for (int i = 0; i < count; ++i) colors.push_back(Color32::ofRGB8(in.u24()));
    } catch (const EofError& e) {
        // Rethrown as EofError, keeping its class, with the place appended.
        throw EofError(std::string(e.what()) + " in the palette");
    }
    auto palette = std::make_shared<Palette>(std::move(colors));
    // Told before any chunk is read, so a listener sees the palette first.
    if (seen.palette) seen.palette(*palette);

    RomMap<std::shared_ptr<audio::AudioData>> audio;
    RomMap<Bytes> data;
    RomMap<std::shared_ptr<text::Font>> fonts;
    RomMap<std::shared_ptr<display::Sprite>> sprites;
    RomMap<std::shared_ptr<tiles::Tilemap>> tilemaps;
    RomMap<std::shared_ptr<tiles::Tileset>> tilesets;

    // Chunks of unknown types are told of once, with how many and where the first was.
    std::size_t skipped = 0;
    std::size_t firstSkipped = 0;
    // Called on both the normal and the exceptional way out, so skipped chunks are reported even
    // when a later chunk fails the read.
    const auto traceSkipped = [&] {
        if (skipped == 0) return;
        if (skipped == 1) {
            trace("Skipped a ROM chunk of unknown type at offset " + std::to_string(firstSkipped));
        } else {
            trace("Skipped " + std::to_string(skipped) + " ROM chunks of unknown type, the first at offset " +
                  std::to_string(firstSkipped));
        }
    };
    try {
        while (!in.atEnd()) {
            // The chunk's start, kept for the skip trace and for the out-of-memory message when
            // the header is unreadable.
            const std::size_t offset = in.position();
            // A header cut short is left to read(), which names the offset.
            const auto header = peekHeader(in);
            try {
                if (header) {
                    // The entry this chunk replaces goes first, so the two are never held at once.
                    const std::string_view name = header->second;
                    bool replaced = false;
                    // Unknown types release nothing; replaced is true only when an entry of that
                    // kind and name already existed.
                    switch (header->first) {
                        case RomChunk::TILESET: replaced = release(tilesets, name); break;
                        case RomChunk::TILEMAP: replaced = release(tilemaps, name); break;
                        case RomChunk::SPRITE: replaced = release(sprites, name); break;
                        case RomChunk::FONT: replaced = release(fonts, name); break;
                        case RomChunk::DATA: replaced = release(data, name); break;
                        case RomChunk::AUDIO: replaced = release(audio, name); break;
                        default: break;
                    }
                    // What it held may lie under what was built after it: its pages go back, when many.
                    if (replaced) plat::heap::giveBack();
                }
                // The type byte is taken straight from the image at the chunk's start, before
                // read() consumes it, so it is known even for an unknown type; atEnd being false
                // means the byte exists.
                ChunkRead read{bytes[offset], nullptr};
                std::unique_ptr<RomChunk> chunk = RomChunk::read(in);
                read.chunk = chunk.get();
                if (!chunk) {
                    if (seen.chunk) seen.chunk(read);
                    // read consumed it; the file gives such a chunk no meaning.
                    if (skipped++ == 0) firstSkipped = offset;
                    continue;
                }
                // DATA has no case here: its payload becomes the table entry after the callback,
                // and for a tile map or font nothing is put in read.
                switch (chunk->chunkType) {
                    case RomChunk::TILESET: {
                        auto built = static_cast<const TilesetChunk&>(*chunk).getTileset();
                        // The raw pointer is only for the callback; the table's shared pointer
                        // keeps the tileset alive.
                        read.tileset = built.get();
                        tilesets.set(chunk->name, std::move(built));
                        break;
                    }
                    case RomChunk::TILEMAP:
                        tilemaps.set(chunk->name,
                                     static_cast<const TilemapChunk&>(*chunk).getTilemap(tilesets.get(chunk->name)));
                        break;
                    case RomChunk::SPRITE: {
                        auto built = static_cast<const SpriteChunk&>(*chunk).getSprite();
                        read.sprite = built.get();
                        sprites.set(chunk->name, std::move(built));
                        break;
                    }
                    case RomChunk::FONT:
                        fonts.set(chunk->name,
                                  static_cast<const FontChunk&>(*chunk).getFont(tilesets.get("font:" + chunk->name)));
                        break;
                    case RomChunk::AUDIO: {
                        auto built = static_cast<const AudioChunk&>(*chunk).getAudio();
                        read.audio = built.get();
                        audio.set(chunk->name, std::move(built));
                        break;
                    }
                }
                // Called before a data chunk's payload is moved into the table, so the callback
                // still sees chunk->data whole.
                if (seen.chunk) seen.chunk(read);
                if (chunk->chunkType == RomChunk::DATA)
                    data.set(std::move(chunk->name), std::move(chunk->data));  // the reader's buffer, not a copy
            } catch (const std::bad_alloc& e) {
                // What the chunk built so far is freed; the words are made in the room the refusal gave.
                if (!header)
                    throw plat::heap::OutOfHeap::saying(plat::heap::describe(e) +
                                                        (" at offset " + std::to_string(offset)));
                throw plat::heap::OutOfHeap::saying("Out of memory while building " +
                                                    RomChunk::label(header->first, header->second));
            }
        }
    } catch (...) {
        traceSkipped();
        throw;
    }
    traceSkipped();
    return std::make_shared<Rom>(std::move(palette), std::move(audio), std::move(data), std::move(fonts),
                                 std::move(sprites), std::move(tilemaps), std::move(tilesets));
}

InflatedImage Rom::inflate(std::span<const std::uint8_t> zlibStream) {
    // The limit caps the inflated size; the whole stream is fed at once and finish() returns the
    // image.
    Inflater inflater(kMaxInflatedBytes);
    inflater.feed(zlibStream);
    return inflater.finish();
}

// What compress2 does at its best compression, with zlib's memory from the counted heap.
Bytes Rom::deflate(std::span<const std::uint8_t> bytes) {
    // compressBound is zlib's largest possible output for this input, so deflating with Z_FINISH
    // can always end within this one buffer.
    Bytes out(compressBound(static_cast<uLong>(bytes.size())));
    z_stream zs{};
    // zlib's allocations go through the counted heap, so compression is held to the same limit as
    // reading; items * size is computed in size_t so it cannot wrap in uInt.
    zs.zalloc = [](voidpf, uInt items, uInt size) -> voidpf { return plat::heap::cMalloc(std::size_t{items} * size); };
    zs.zfree = [](voidpf, voidpf p) { plat::heap::cFree(p); };
    int status = deflateInit(&zs, Z_BEST_COMPRESSION);
    if (status == Z_OK) {
        // avail_in and avail_out are uInt, so a buffer larger than that is handed over in slices
        // of at most this many bytes.
        constexpr std::size_t kMost = std::numeric_limits<uInt>::max();
        std::size_t in = bytes.size(), room = out.size();
        zs.next_in = const_cast<Bytef*>(bytes.data());
        zs.next_out = out.data();
        do {
            // avail_out starts at zero because zs is value-initialized, so the first pass hands
            // over the first slice.
            if (zs.avail_out == 0) {
                zs.avail_out = static_cast<uInt>(std::min(room, kMost));
                room -= zs.avail_out;
            }
            if (zs.avail_in == 0) {
                zs.avail_in = static_cast<uInt>(std::min(in, kMost));
                in -= zs.avail_in;
            }
            // Z_FINISH is asked for only once the last input slice has been handed over; any
            // status other than Z_OK, Z_STREAM_END included, leaves the loop.
            status = ::deflate(&zs, in ? Z_NO_FLUSH : Z_FINISH);
        } while (status == Z_OK);
        // Only a successful deflateInit leaves state to end.
        deflateEnd(&zs);
    }
    // A refusal from the counted heap shows up as Z_MEM_ERROR, from init or from deflate itself.
    if (status == Z_MEM_ERROR) throw plat::heap::OutOfHeap(plat::heap::Task::current());
    if (status != Z_STREAM_END) throw Error("Could not compress the ROM");
    // The buffer was sized for the worst case; only the bytes written are kept.
    out.resize(zs.total_out);
    return out;
}

}  // namespace vek::rom
