/*
 * Builds ROM images in memory. palette keeps the colours, and each chunk method encodes a payload,
 * wraps it in a RomChunk and appends its bytes to chunks_. bytes() puts the magic number and
 * palette in front of the chunks. Calls chain by returning the builder, and compressed and build
 * pass the same image to Rom::deflate or Rom::fromBytes. The static encoders let a test shape a
 * chunk itself and hand it to chunk.
 */
#include "support/RomBuilder.hpp"

#include "vek/rom/Payloads.hpp"
#include "vek/tools/ByteWriter.hpp"

namespace support {

using vek::Bytes;
using vek::rom::RomChunk;
using vek::tools::ByteWriter;

RomBuilder& RomBuilder::palette(const std::vector<std::uint32_t>& rgb) {
    // Replaces any earlier palette rather than adding to it.
    palette_ = rgb;
    return *this;
}

RomBuilder& RomBuilder::chunk(const RomChunk& c) {
    // The writer starts from the bytes so far, so c.write appends after them, and take() hands the
    // whole run back.
    ByteWriter w(std::move(chunks_));
    c.write(w);
    chunks_ = w.take();
    return *this;
}

RomBuilder& RomBuilder::raw(const Bytes& bytes) {
    // Appended as they are, with no chunk header around them.
    chunks_.insert(chunks_.end(), bytes.begin(), bytes.end());
    return *this;
}

Bytes RomBuilder::tilesetPayload(int tileSize, int tileHeight, std::int32_t count, const std::vector<Bytes>& tiles) {
    return vek::rom::payload::tileset(tileSize, tileHeight, count, tiles);
}

Bytes RomBuilder::tilemapPayload(std::int32_t hTiles, std::int32_t vTiles, const std::vector<Cell>& cells) {
    ByteWriter w;
    w.i32(hTiles);
    w.i32(vTiles);
    for (const auto& c : cells) {
        // Each cell is a two-byte index and one byte each for flipX, flipY and rot90cw, written as
        // given: 3 cells take 15 bytes after the two sizes.
        w.u16(static_cast<std::uint32_t>(c.index));
        w.u8(static_cast<std::uint32_t>(c.flipX));
        w.u8(static_cast<std::uint32_t>(c.flipY));
        w.u8(static_cast<std::uint32_t>(c.rot90cw));
    }
    return w.take();
}

Bytes RomBuilder::spritePayload(int width, int height, std::int32_t frameCount, const std::vector<Frame>& frames,
                                const std::vector<Animation>& animations) {
    return vek::rom::payload::sprite(width, height, frameCount, frames, animations);
}

Bytes RomBuilder::soundPayload(int channels, int rate, int bps, const Bytes& samples) {
    return vek::rom::payload::sound(channels, rate, bps, samples);
}

RomBuilder& RomBuilder::tileset(const std::string& name, int tileSize, const std::vector<Bytes>& tiles) {
    // Square tiles: tileSize serves as both width and height, and the count is the number of tiles
    // passed.
    return chunk(RomChunk(RomChunk::TILESET, name,
                          tilesetPayload(tileSize, tileSize, static_cast<std::int32_t>(tiles.size()), tiles)));
}

RomBuilder& RomBuilder::tilemap(const std::string& name, int hTiles, int vTiles, const std::vector<Cell>& cells) {
    return chunk(RomChunk(RomChunk::TILEMAP, name, tilemapPayload(hTiles, vTiles, cells)));
}

RomBuilder& RomBuilder::font(const std::string& name, const std::string& charactersUtf8, int glyphSize,
                             const std::vector<Bytes>& glyphs) {
    // The glyphs go first as their own tileset, and the font chunk then holds only the characters'
    // UTF-8 bytes.
    tileset("font:" + name, glyphSize, glyphs);
    return chunk(RomChunk(RomChunk::FONT, name, Bytes(charactersUtf8.begin(), charactersUtf8.end())));
}

RomBuilder& RomBuilder::sprite(const std::string& name, int width, int height, const std::vector<Frame>& frames,
                               const std::vector<Animation>& animations) {
    return chunk(RomChunk(RomChunk::SPRITE, name,
                          spritePayload(width, height, static_cast<std::int32_t>(frames.size()), frames, animations)));
}

RomBuilder& RomBuilder::data(const std::string& name, const std::string& bytes) {
    return chunk(RomChunk(RomChunk::DATA, name, Bytes(bytes.begin(), bytes.end())));
}

RomBuilder& RomBuilder::sound(const std::string& name, int channels, int rate, int bps, const Bytes& samples) {
    return chunk(RomChunk(RomChunk::AUDIO, name, soundPayload(channels, rate, bps, samples)));
}

Bytes RomBuilder::bytes() const {
    ByteWriter w;
    w.i32(vek::rom::Rom::MAGIC_NUMBER);
    // One byte for the palette length, then three per colour: two colours put 4 + 1 + 6 = 11 bytes
    // before the chunks.
    w.u8(static_cast<std::uint32_t>(palette_.size()));
    for (const auto c : palette_) w.u24(c);
    w.bytes(chunks_);
    return w.take();
}

Bytes RomBuilder::compressed() const { return vek::rom::Rom::deflate(bytes()); }

// Parses the uncompressed image; compressed() gives the deflated form instead.
std::shared_ptr<vek::rom::Rom> RomBuilder::build() const { return vek::rom::Rom::fromBytes(bytes()); }

}  // namespace support
