#include "vek/rom/RomBudget.hpp"

#include <algorithm>
#include <bitset>
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

#include "vek/Color32.hpp"
#include "vek/ColorMap.hpp"
#include "vek/Error.hpp"
#include "vek/Palette.hpp"
#include "vek/audio/AudioData.hpp"
#include "vek/display/Sprite.hpp"
#include "vek/display/SpriteAnimation.hpp"
#include "vek/display/SpriteFrame.hpp"
#include "vek/rom/AudioChunk.hpp"
#include "vek/rom/DataChunk.hpp"
#include "vek/rom/FontChunk.hpp"
#include "vek/rom/RomChunk.hpp"
#include "vek/rom/SpriteChunk.hpp"
#include "vek/rom/TilemapChunk.hpp"
#include "vek/rom/TilesetChunk.hpp"
#include "vek/text/Font.hpp"
#include "vek/text/Utf16.hpp"
#include "vek/tiles/Tile.hpp"
#include "vek/tiles/Tilemap.hpp"
#include "vek/tiles/Tileset.hpp"
#include "vek/tools/ByteReader.hpp"
#include "vek/tools/Saturating.hpp"

namespace vek::rom {

namespace {

using U64 = std::uint64_t;
using tools::saturatingAdd;
using tools::saturatingMul;

// One heap block of n bytes as the allocator hands it out: a header word, 16-byte steps, 32 at least.
U64 block(U64 n) { return n == 0 ? 0 : std::max<U64>(32, saturatingAdd(n, 8 + 15) / 16 * 16); }
// An object made by make_shared: its control block shares the allocation.
constexpr U64 kSharedControl = 16;
template <class T>
U64 shared() {
    return block(kSharedControl + sizeof(T));
}
// A string's own buffer, beyond its short-string room.
U64 stringBuffer(U64 length) { return length < 16 ? 0 : block(length + 1); }
// A vector grown one element at a time holds up to twice what it needs, and while it moves to a larger
// buffer the old one is still there: three times, at its peak.
U64 grown(U64 count, U64 each) { return block(saturatingMul(saturatingMul(count, each), 3)); }

U64 tileset(tools::ByteReader& in) {
    const U64 size = in.u8();
    const U64 height = in.u8();
    const std::int32_t count = in.i32();
    if (size == 0) return 0;
    U64 tiles = count > 0 ? U64(count) : 0;
    const U64 tileBytes = size * height;
    // A tile that is not square is refused at the first; otherwise only what the payload holds is built.
    tiles = height != size ? std::min<U64>(tiles, 1) : std::min<U64>(tiles, in.remaining() / tileBytes);
    const U64 each = saturatingAdd(shared<tiles::Tile>(), block(tileBytes));
    return saturatingAdd(saturatingAdd(shared<tiles::Tileset>(), grown(tiles, sizeof(std::shared_ptr<tiles::Tile>))),
                         saturatingMul(tiles, each));
}

U64 tilemap(tools::ByteReader& in) {
    const std::int32_t hTiles = in.i32();
    const std::int32_t vTiles = in.i32();
    if (hTiles < 0 || vTiles < 0) return 0;
    const U64 cols = U64(hTiles), rows = U64(vTiles);
    const U64 cells = cols * rows;  // both below 2^31: exact
    if (cells > in.remaining() / 5) return 0;
    if (cells == 0 && std::max(cols, rows) > 0xFFFF) return 0;  // refused: rows no cell pays for
    const U64 rowBytes = block(cols * sizeof(tiles::Tilemap::Cell));
    const U64 cell = saturatingAdd(sizeof(tiles::Tilemap::Cell), shared<tiles::TilemapCell>());
    // The map's own colour map, made when no other is given.
    U64 total = saturatingAdd(shared<tiles::Tilemap>(), shared<ColorMap>());
    total = saturatingAdd(total, grown(rows + 1, sizeof(std::vector<tiles::Tilemap::Cell>)));
    total = saturatingAdd(total, saturatingMul(rows, rowBytes));
    return saturatingAdd(total, saturatingMul(cells, cell));
}

U64 sprite(tools::ByteReader& in) {
    const U64 width = in.u8();
    const U64 height = in.u8();
    const std::int32_t frameCount = in.i32();
    const U64 frameBytes = width * height;
    U64 total = shared<display::Sprite>();
    if (frameCount > 0) {
        const U64 frames = U64(frameCount);
        if (frames > in.remaining() / (4 + frameBytes)) return 0;
        total = saturatingAdd(total, block(frames * sizeof(display::SpriteFrame)));
        total = saturatingAdd(total, saturatingMul(frames, block(frameBytes)));
        in.skip(frames * (4 + frameBytes));
    }
    // Each animation: its record, a node of the name-keyed map, and the name twice when it is long.
    const U64 node = block(4 * sizeof(void*) + sizeof(std::string) + sizeof(std::shared_ptr<void>));
    const int animations = in.u16();
    for (int i = 0; i < animations && !in.atEnd(); ++i) {
        const U64 nameLength = in.u16();
        total = saturatingAdd(total, saturatingAdd(saturatingAdd(shared<display::SpriteAnimation>(), node),
                                                   saturatingMul(2, stringBuffer(nameLength))));
        in.skip(std::min<U64>(nameLength + 7, in.remaining()));
    }
    return total;
}

// The distinct UTF-16 units of the text, decoded as the font decodes it (a bad byte as U+FFFD).
U64 distinctUnits(std::span<const std::uint8_t> utf8) {
    std::bitset<0x10000> seen;
    eachCodePoint(std::string_view(reinterpret_cast<const char*>(utf8.data()), utf8.size()), [&seen](char32_t cp) {
        if (cp >= 0x10000) {
            seen.set(std::size_t(0xD800 + ((cp - 0x10000) >> 10)));
            seen.set(std::size_t(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        } else {
            seen.set(std::size_t(cp));
        }
    });
    return seen.count();
}

U64 font(std::span<const std::uint8_t> payload) {
    // The characters, room for one UTF-16 unit a byte; a map entry for each distinct unit, and the map's
    // buckets, old and new while it grows.
    const U64 units = payload.size();
    const U64 node = block(2 * sizeof(void*) + 2 * sizeof(int));
    return saturatingAdd(saturatingAdd(shared<text::Font>(), block(saturatingMul(units + 1, 2))),
                         saturatingMul(distinctUnits(payload), saturatingAdd(node, 3 * sizeof(void*))));
}

U64 sound(tools::ByteReader& in) {
    in.skip(5);  // channels, rate, bits per sample
    const U64 length = in.u24();
    if (length > in.remaining()) return 0;
    // The samples as stored, and the platform's 16-bit copy made at boot: at most two bytes a byte.
    return saturatingAdd(saturatingAdd(shared<audio::AudioData>(), block(length)), block(2 * length));
}

}  // namespace

std::uint64_t RomBudget::footprint(int chunkType, std::span<const std::uint8_t> payload) {
    tools::ByteReader in(payload);
    try {
        switch (chunkType) {
            case RomChunk::TILESET: return tileset(in);
            case RomChunk::TILEMAP: return tilemap(in);
            case RomChunk::SPRITE: return sprite(in);
            case RomChunk::FONT: return font(payload);
            case RomChunk::DATA: return block(payload.size());
            case RomChunk::AUDIO: return sound(in);
            default: return 0;
        }
    } catch (const EofError&) {
        return 0;  // a payload cut short: its decoder refuses it
    }
}

std::uint64_t RomBudget::chunkObject(int chunkType, std::size_t nameLength, std::size_t payloadLength) {
    // The largest chunk class, its name, and the "font:" name a font chunk looks its tileset up by.
    constexpr U64 kObject = std::max({sizeof(TilesetChunk), sizeof(TilemapChunk), sizeof(SpriteChunk),
                                      sizeof(FontChunk), sizeof(DataChunk), sizeof(AudioChunk)});
    U64 total = saturatingAdd(block(kObject),
                              saturatingAdd(stringBuffer(nameLength), stringBuffer(saturatingAdd(nameLength, 5))));
    return chunkType == RomChunk::DATA ? total : saturatingAdd(total, block(payloadLength));
}

std::uint64_t RomBudget::entry(int chunkType, std::size_t nameLength) {
    // The table's slot, of a vector that grows, and the reader's record of what the entry was charged.
    const U64 value = chunkType == RomChunk::DATA ? sizeof(Bytes) : sizeof(std::shared_ptr<void>);
    const U64 slot = 3 * (sizeof(std::string) + value + sizeof(std::uint64_t));
    // A node of the name index: three links and a colour, the name and the slot's position.
    const U64 node = block(4 * sizeof(void*) + sizeof(std::string) + sizeof(std::size_t));
    // The slot's name and the index's; sprites, fonts and sounds keep the name once more in the asset.
    const bool named = chunkType == RomChunk::SPRITE || chunkType == RomChunk::FONT || chunkType == RomChunk::AUDIO;
    return saturatingAdd(saturatingAdd(slot, node), saturatingMul(named ? 3 : 2, stringBuffer(nameLength)));
}

std::uint64_t RomBudget::palette(std::size_t colours) {
    return saturatingAdd(shared<Palette>(), saturatingAdd(block(saturatingMul(colours, sizeof(Color32))),
                                                          block(saturatingMul(colours, sizeof(int)))));
}

void RomBudget::charge(int chunkType, std::string_view name, std::span<const std::uint8_t> payload) {
    chargeChunk(chunkType, name,
                saturatingAdd(footprint(chunkType, payload), chunkObject(chunkType, name.size(), payload.size())));
}

void RomBudget::chargeChunk(int chunkType, std::string_view name, std::uint64_t bytes) {
    // The label is made only for the error: a ROM of millions of chunks charges each of them.
    if (bytes > bytes_ - spent_)
        charge(std::string(RomChunk::kindName(chunkType)) + " chunk \"" + RomChunk::shown(name) + "\"", bytes);
    charge(std::string_view(), bytes);
}

void RomBudget::charge(std::string_view what, std::uint64_t bytes) {
    if (bytes > bytes_ - spent_) {  // spent_ never passes bytes_
        throw Error("Out of the ROM's memory budget: " + std::string(what) + " would build " + std::to_string(bytes) +
                    " bytes of objects, " + std::to_string(spent_) + " taken before it, " + std::to_string(bytes_) +
                    " allowed in all");
    }
    spent_ += bytes;
    peak_ = std::max(peak_, spent_);
}

void RomBudget::giveBack(std::uint64_t bytes) { spent_ -= std::min(bytes, spent_); }

std::uint64_t RomBudget::heapBlock(std::uint64_t n) { return block(n); }

std::uint64_t RomBudget::textHeap(std::size_t units) {
    static const std::size_t shortRoom = std::u16string().capacity();
    return units <= shortRoom ? 0 : block(saturatingMul(U64{units} + 1, sizeof(char16_t)));
}

}  // namespace vek::rom
